// Numbered files: the open rules, appending over Ctrl-Z, write failures.
#include "sesion/archivos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "comun/apoyo.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

using namespace sesion;

namespace {

using apoyo::codigo_de;

class Archivos : public ::testing::Test {
 protected:
  void TearDown() override { apoyo::cerrar_sin_informe(); }
  apoyo::carpeta_temporal carpeta;
};

TEST_F(Archivos, ErroresAlAbrir) {
  apoyo::escribir_bytes("a.txt", "x\r\n");
  EXPECT_EQ(codigo_de([] { abrir_archivo("a.txt", 0, modo_apertura::lectura); }), 52);
  EXPECT_EQ(codigo_de([] { abrir_archivo("a.txt", 256, modo_apertura::lectura); }), 52);
  EXPECT_EQ(codigo_de([] { abrir_archivo("", 3, modo_apertura::escritura); }), 52);
  EXPECT_EQ(codigo_de([] { abrir_archivo("falta.txt", 2, modo_apertura::lectura); }), 53);
  abrir_archivo("a.txt", 2, modo_apertura::lectura);
  EXPECT_EQ(codigo_de([] { abrir_archivo("b.txt", 2, modo_apertura::escritura); }), 55);
  abrir_archivo("c.txt", 3, modo_apertura::escritura);
  EXPECT_EQ(codigo_de([] { abrir_archivo("c.txt", 4, modo_apertura::añadir); }), 55);
  EXPECT_EQ(codigo_de([] { escribir_texto(2, "x", true); }), 54);
  EXPECT_EQ(codigo_de([] { leer_valor(3, precision::doble); }), 54);
  EXPECT_EQ(codigo_de([] { fin_de_archivo(3); }), 54);
  EXPECT_EQ(codigo_de([] { escribir_texto(9, "x", true); }), 52);
  cerrar_archivo(200);  // not open: nothing happens
}

TEST_F(Archivos, EscrituraCortaUnArchivoMasLargo) {
  apoyo::escribir_bytes("a.txt", "una linea larga de antes\r\n");
  abrir_archivo("a.txt", 1, modo_apertura::escritura);
  escribir_numero(1, 12.5, precision::doble, true);
  escribir_texto(1, "ab", true);
  cerrar_archivo(1);
  EXPECT_EQ(apoyo::leer_bytes("a.txt"), " 12.5 \r\nab\r\n");
}

TEST_F(Archivos, AñadirEscribeSobreElCtrlZFinal) {
  apoyo::escribir_bytes("z.txt", "uno\r\n\x1A");
  apoyo::escribir_bytes("s.txt", "uno\r\n");
  for (const char* n : {"z.txt", "s.txt", "nuevo.txt"}) {
    abrir_archivo(n, 1, modo_apertura::añadir);
    escribir_texto(1, "dos", true);
    cerrar_archivo(1);
  }
  EXPECT_EQ(apoyo::leer_bytes("z.txt"), "uno\r\ndos\r\n");
  EXPECT_EQ(apoyo::leer_bytes("s.txt"), "uno\r\ndos\r\n");
  EXPECT_EQ(apoyo::leer_bytes("nuevo.txt"), "dos\r\n");
}

TEST_F(Archivos, NombresCp437EnUtf8EnDisco) {
  abrir_archivo("a\xA4o.txt", 8, modo_apertura::escritura);
  cerrar_archivo(8);
  EXPECT_TRUE(std::filesystem::exists("a\u00f1o.txt"));
}

TEST_F(Archivos, CarpetaDeSoloLectura) {
  // The real program in a read-only folder, as an unprivileged user: the log
  // cannot be created.
  apoyo::carpeta_de_solo_lectura();
  auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n", true);
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.pantalla.find("\nPermission denied in line "), std::string::npos) << r.pantalla;
  EXPECT_FALSE(std::filesystem::exists("EFC2000.DAT"));
}

TEST_F(Archivos, DiscoLlenoAlCerrar) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  std::filesystem::create_symlink("/dev/full", "lleno.txt");
  abrir_archivo("lleno.txt", 1, modo_apertura::escritura);
  escribir_texto(1, "datos", true);
  EXPECT_EQ(codigo_de([] { cerrar_archivo(1); }), 61);
  // the number is free again after the failure
  EXPECT_EQ(codigo_de([] { abrir_archivo("otro.txt", 1, modo_apertura::escritura); }), 0);
}

}  // namespace
