// One catalogue, wholly one of theirs, for readers and writers of one
// folder: the test holds the folder's lock as an import in the middle of its
// replace would, changes the catalogue under it, and lets go. A run that
// started meanwhile reads the new catalogue, menu option 2 splits the new
// tp.txt, and an import waits for a reader holding the lock shared.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "catalogo/campos.h"
#include "comun/apoyo.h"
#include "sesion/archivos.h"

using namespace sesion;
using namespace catalogo;

namespace {

namespace fs = std::filesystem;
using apoyo::contiene;
using apoyo::escribir;
using apoyo::leer;

class FallosCerrojo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!apoyo::se_ven_los_cerrojos()) GTEST_SKIP() << "no /proc/locks to see a process wait";
    for (std::string_view n : apoyo::nombres_del_catalogo())
      fs::copy_file(fs::path(EFEMERIDES_FUENTES) / "ejemplo" / nombre_en_disco(n),
                    nombre_en_disco(n));
  }
  apoyo::carpeta_temporal carpeta;
};

// `binario` with `argumentos` and `entrada` started on its own thread.
std::future<apoyo::resultado> lanzar(const std::string& binario,
                                     const std::vector<std::string>& argumentos,
                                     const std::string& entrada) {
  return std::async(std::launch::async,
                    [=] { return apoyo::ejecutar_proceso(binario, argumentos, entrada); });
}

std::string catorce(const std::string& linea) {
  return apoyo::lineas_crlf(std::vector<std::string>(14, linea));
}

// A run started while the catalogue is being replaced waits for the lock
// before it reads a field file: every comet of its log has the new name.
TEST_F(FallosCerrojo, UnaCorridaLeeElCatalogoNuevoEntero) {
  std::future<apoyo::resultado> corrida;  // waited for after the lock is let go
  apoyo::cerrojo_tomado importacion(true);
  corrida = lanzar(EFEMERIDES_BIN, {}, "4\n\n99\n14\n1\n1\n1\n2027\n1\n1\n");
  ASSERT_TRUE(apoyo::esperar_en_el_cerrojo()) << "the run read without the lock";
  escribir(archivo_nombre, catorce("Nuevo"));
  importacion.soltar();
  const apoyo::resultado r = corrida.get();
  EXPECT_EQ(r.estado, 0) << r.errores;
  const std::string registro = leer("EFC2000.DAT");
  std::size_t nuevos = 0;
  const std::string titulo = "DEL COMETA Nuevo ";
  for (std::size_t p = registro.find(titulo); p != std::string::npos;
       p = registro.find(titulo, p + 1))
    ++nuevos;
  EXPECT_EQ(nuevos, 14u) << registro;
}

// Menu option 2 started during an import reads tp.txt under the lock: the
// date files it writes are those of the tp.txt the import left.
TEST_F(FallosCerrojo, LaOpcion2PartePorFechasElTpNuevo) {
  std::future<apoyo::resultado> opcion2;
  apoyo::cerrojo_tomado importacion(true);
  opcion2 = lanzar(EFEMERIDES_BIN, {}, "2\n\n99\n0\n0\n10\n1\n2002\n3\n1\n");
  ASSERT_TRUE(apoyo::esperar_en_el_cerrojo()) << "option 2 read tp.txt without the lock";
  escribir(archivo_tp, catorce("2031 4 9.25"));
  importacion.soltar();
  const apoyo::resultado r = opcion2.get();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(leer(archivo_año), catorce(" 2031 "));
  EXPECT_EQ(leer(archivo_mes), catorce(" 4 "));
  EXPECT_EQ(leer(archivo_dia), catorce(" 9.25 "));
}

// An import waits while a reader holds the lock shared: nothing is
// replaced until the reader lets go, then the import ends well.
TEST_F(FallosCerrojo, UnaImportacionEsperaAlLector) {
  escribir("lista.txt",
           "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  "
           "20260103  11.5  6.0  2P/Encke                                                 "
           "MPEC 2025-XC7\n");
  const std::vector<std::string> antes = apoyo::bytes_del_catalogo();
  std::future<apoyo::resultado> importacion;
  apoyo::cerrojo_tomado lector(false);
  importacion = lanzar(IMPORTAR_MPC_BIN, {"lista.txt"}, "");
  ASSERT_TRUE(apoyo::esperar_en_el_cerrojo()) << "the import did not wait for the reader";
  EXPECT_EQ(apoyo::bytes_del_catalogo(), antes);
  lector.soltar();
  const apoyo::resultado r = importacion.get();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(contiene(leer(archivo_nombre), "2P/Encke")) << leer(archivo_nombre);
}

// The line a waiter writes after a second: the test's process holds the
// folder.
std::string ocupada_por_la_prueba() {
  return "la carpeta est\u00e1 ocupada por test_catalogo (pid " + std::to_string(::getpid()) +
         "), que lee o reemplaza su cat\u00e1logo; se espera a que termine (Ctrl+C deja de "
         "esperar; ";
}

// A run waiting for the folder says who holds it, and the break and the
// end signals end it as they end the program anywhere else.
TEST_F(FallosCerrojo, LaEsperaAtiendeLasSenales) {
  apoyo::cerrojo_tomado importacion(true);
  struct caso {
    int senal;
    const char* dice;
  };
  for (const caso& c :
       {caso{SIGINT, "*Break*"}, caso{SIGTERM, "terminado por la se\u00f1al SIGTERM"},
        caso{SIGHUP, "terminado por la se\u00f1al SIGHUP"}}) {
    apoyo::proceso_bajo_fallo p;
    p.binario = EFEMERIDES_BIN;
    p.entrada = "4\n\n99\n14\n1\n1\n1\n2027\n1\n1\n";
    p.senal = c.senal;
    p.senal_tras_segundos = 2.5;  // past the line that says it waits, after a second
    p.colgado_tras_segundos = 10;
    const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
    EXPECT_FALSE(r.colgado) << c.dice;
    EXPECT_EQ(r.estado, 1) << c.dice << ": " << r.errores;
    EXPECT_TRUE(contiene(r.errores, "efemerides: " + ocupada_por_la_prueba() +
                                        "EFEMERIDES_ESPERA=SEGUNDOS pone un l\u00edmite)\n"))
        << r.errores;
    EXPECT_TRUE(contiene(r.pantalla + r.errores, c.dice)) << r.pantalla << r.errores;
  }
}

// A limited wait ends with a line and exit 3 (the interactive program's
// error stop, 1), before the catalogue is read or written.
TEST_F(FallosCerrojo, UnaEsperaLimitadaTermina) {
  escribir("lista.txt",
           "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  "
           "20260103  11.5  6.0  2P/Encke                                                 "
           "MPEC 2025-XC7\n");
  const std::vector<std::string> antes = apoyo::bytes_del_catalogo();
  apoyo::cerrojo_tomado importacion(true);
  struct caso {
    std::string binario;
    std::vector<std::string> argumentos;
    std::string entrada;
    int estado;
    std::string consejo;
  };
  ::setenv("EFEMERIDES_ESPERA", "1.5", 1);
  const caso casos[] = {
      {IMPORTAR_MPC_BIN, {"--espera", "1.5", "lista.txt"}, "", 3, "--espera SEGUNDOS"},
      {VISIBILIDAD_BIN, {"--lugar", "40,0", "--espera=1.5"}, "", 3, "--espera SEGUNDOS"},
      {EFEMERIDES_BIN, {}, "4\n\n99\n14\n1\n1\n1\n2027\n1\n1\n", 1, "EFEMERIDES_ESPERA=SEGUNDOS"},
  };
  for (const caso& c : casos) {
    apoyo::proceso_bajo_fallo p;
    p.binario = c.binario;
    p.argumentos = c.argumentos;
    p.entrada = c.entrada;
    p.colgado_tras_segundos = 10;
    const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
    const std::string orden = fs::path(c.binario).filename().string();
    EXPECT_FALSE(r.colgado) << orden;
    EXPECT_EQ(r.estado, c.estado) << orden << ": " << r.errores;
    EXPECT_TRUE(contiene(
        r.errores, orden + ": " + ocupada_por_la_prueba() + c.consejo + " pone un l\u00edmite)\n"))
        << r.errores;
    EXPECT_TRUE(contiene(r.errores, orden + ": la carpeta sigue ocupada por test_catalogo (pid " +
                                        std::to_string(::getpid()) +
                                        ") tras 1.5 s de espera; no se ha hecho nada\n"))
        << r.errores;
    EXPECT_EQ(apoyo::bytes_del_catalogo(), antes) << orden;
  }
  ::unsetenv("EFEMERIDES_ESPERA");
  const apoyo::resultado mal = apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--espera", "-1"}, "");
  EXPECT_EQ(mal.estado, 2);
  EXPECT_TRUE(contiene(mal.errores, "--espera: '-1' no est\u00e1 entre 0 y 86400")) << mal.errores;
}

}  // namespace
