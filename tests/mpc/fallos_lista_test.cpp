// importar_mpc on lists made elsewhere and on lists too large for memory: a
// byte-order mark, standard streams closed, and a list of 300 MB read under
// a 256 MB address-space limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

// clang-format off
const std::string hale_bopp =
    "    CJ95O010  1997 03 30.4304  0.912227  0.994925  130.4142  281.9511   89.6364  20260103  -2.0  4.0  C/1995 O1 (Hale-Bopp)                                    MPEC 2022-S20";
const std::string encke =
    "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  20260103  11.5  6.0  2P/Encke                                                 MPEC 2025-XC7";
// clang-format on

using apoyo::bytes_del_catalogo;

apoyo::resultado_bajo_fallo importar(const std::vector<std::string>& argumentos,
                                     bool sin_salida = false, unsigned long limite = 0) {
  apoyo::proceso_bajo_fallo p;
  p.binario = IMPORTAR_MPC_BIN;
  p.argumentos = argumentos;
  p.sin_salida = sin_salida;
  p.limite_memoria = limite;
  p.colgado_tras_segundos = 60;
  return apoyo::ejecutar_bajo_fallo(p);
}

TEST(FallosLista, UnaMarcaDeOrdenAlPrincipioSeSalta) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("lista.txt", hale_bopp + "\n" + encke + "\n");
  ASSERT_EQ(importar({"lista.txt"}).estado, 0);
  const auto sin_marca = bytes_del_catalogo();
  apoyo::escribir_bytes("con_marca.txt", "\xEF\xBB\xBF" + hale_bopp + "\r\n" + encke + "\r\n");
  auto r = importar({"con_marca.txt"});
  EXPECT_EQ(r.estado, 0);
  // No line refused (the one note may be the old epoch's warning).
  EXPECT_FALSE(apoyo::contiene(r.errores, "l\u00ednea")) << r.errores;
  EXPECT_EQ(bytes_del_catalogo(), sin_marca);
}

TEST(FallosLista, ConLasSalidasCerradasElCatalogoEsElMismo) {
  // Standard output and error closed: no catalogue file takes their place.
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("lista.txt", hale_bopp + "\nmal\n" + encke + "\n");
  ASSERT_EQ(importar({"lista.txt"}).estado, 0);
  const auto abiertas = bytes_del_catalogo();
  apoyo::catalogo_viejo();
  EXPECT_EQ(importar({"lista.txt"}, true).estado, 0);
  EXPECT_EQ(bytes_del_catalogo(), abiertas);
}

TEST(FallosLista, UnaListaMayorQueLaMemoriaSeLeePorLineas) {
  // 300 MB without a line end (a sparse file: no disk) under a 256 MB
  // limit: the line is refused as too long, and the command ends with its
  // own summary and status 1, the catalogue untouched.
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("enorme.txt", "");
  ASSERT_EQ(truncate("enorme.txt", 300l << 20), 0);
  apoyo::escribir(apoyo::nombres_del_catalogo()[0], "viejo\r\n");
  auto r = importar({"enorme.txt"}, false, apoyo::con_sanitizador ? 0 : 256ul << 20);
  EXPECT_FALSE(r.colgado);
  EXPECT_EQ(r.estado, 1) << r.errores;
  EXPECT_EQ(r.errores,
            "importar_mpc: l\u00ednea 1: tiene m\u00e1s de 65536 columnas; se descarta\n");
  EXPECT_NE(r.pantalla.find("L\u00edneas le\u00eddas: 1; cometas v\u00e1lidos: 0"),
            std::string::npos)
      << r.pantalla;
  EXPECT_EQ(apoyo::leer(apoyo::nombres_del_catalogo()[0]), "viejo\r\n");
}

// An empty selection text (a script's empty variable) would select every
// comet: it is refused as a wrong command line, in both spellings, and the
// catalogue is not touched.
TEST(FallosLista, UnTextoDeSeleccionVacioSeRechaza) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("lista.txt", hale_bopp + "\n" + encke + "\n");
  apoyo::catalogo_viejo();
  for (const std::vector<std::string>& a : {std::vector<std::string>{"--nombre", "", "lista.txt"},
                                            {"--nombre=", "lista.txt"},
                                            {"--designacion", "", "lista.txt"},
                                            {"--nombre", "Encke", "--nombre=", "lista.txt"}}) {
    const auto r = importar(a);
    EXPECT_EQ(r.estado, 2) << a[0];
    EXPECT_NE(r.errores.find("vac\u00edo"), std::string::npos) << r.errores;
    EXPECT_EQ(bytes_del_catalogo(), std::vector<std::string>(11, "viejo\r\n"));
  }
}

// From the least memory importar_mpc starts with, upward, on the whole
// list: each run ends with status 0, or 1 or 3 with its message, never an
// abort, and the catalogue is the old one or the new one whole,
// with no file of a replace left beside it.
TEST(FallosLista, SinMemoriaTerminaConUnMensaje) {
  if (apoyo::con_sanitizador) GTEST_SKIP() << "the sanitizer's shadow memory needs no limit";
  apoyo::carpeta_temporal carpeta;
  const std::string lista = std::string(EFEMERIDES_FUENTES) + "/datos/CometEls.txt";
  ASSERT_EQ(importar({lista}).estado, 0);
  const auto nuevo = bytes_del_catalogo();
  apoyo::catalogo_viejo();
  const auto nombres = apoyo::nombres_en_carpeta();
  apoyo::proceso_bajo_fallo p;
  p.binario = IMPORTAR_MPC_BIN;
  p.argumentos = {lista};
  bool alguno_sin_memoria = false;
  for (const auto& [limite, r] : apoyo::bajo_limites_de_memoria(p, 30, 128ul << 10)) {
    EXPECT_TRUE(r.estado == 0 || r.estado == 1 || r.estado == 3)
        << limite << ": " << r.estado << " " << r.errores;
    if (r.estado != 0) {
      alguno_sin_memoria = true;
      EXPECT_EQ(r.errores.rfind("importar_mpc: ", 0), 0u) << r.errores;
    }
    const auto ahora = bytes_del_catalogo();
    EXPECT_TRUE(ahora == nuevo || ahora == std::vector<std::string>(11, "viejo\r\n")) << limite;
    EXPECT_EQ(apoyo::nombres_en_carpeta(), nombres) << limite;
  }
  EXPECT_TRUE(alguno_sin_memoria);
}

// Under small limits of open files, from too few for the standard streams
// and the set's eleven files to enough: each run ends with 0 or with 3 and
// "Too many files", the catalogue old or new and whole, nothing left beside
// it; with 24 descriptors the import is made.
TEST(FallosLista, PocosDescriptoresNoDejanNadaAMedias) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("lista.txt", hale_bopp + "\n" + encke + "\n");
  ASSERT_EQ(importar({"lista.txt"}).estado, 0);
  const auto nuevo = bytes_del_catalogo();
  apoyo::proceso_bajo_fallo p;
  p.binario = IMPORTAR_MPC_BIN;
  p.argumentos = {"lista.txt"};
  for (unsigned long n = 8; n <= 24; ++n) {
    apoyo::catalogo_viejo();
    const auto nombres = apoyo::nombres_en_carpeta();
    p.limite_archivos = n;
    const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
    EXPECT_TRUE(r.estado == 0 || r.estado == 3) << n << ": " << r.estado << " " << r.errores;
    EXPECT_EQ(bytes_del_catalogo(),
              r.estado == 0 ? nuevo : std::vector<std::string>(11, "viejo\r\n"))
        << n;
    EXPECT_EQ(apoyo::nombres_en_carpeta(), nombres) << n;
    if (n == 24) {
      EXPECT_EQ(r.estado, 0) << r.errores;
    }
  }
}

}  // namespace
