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

TEST(fallos_lista, una_marca_de_orden_al_principio_se_salta) {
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

TEST(fallos_lista, con_las_salidas_cerradas_el_catalogo_es_el_mismo) {
  // Standard output and error closed: no catalogue file takes their place.
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("lista.txt", hale_bopp + "\nmal\n" + encke + "\n");
  ASSERT_EQ(importar({"lista.txt"}).estado, 0);
  const auto abiertas = bytes_del_catalogo();
  apoyo::catalogo_viejo();
  EXPECT_EQ(importar({"lista.txt"}, true).estado, 0);
  EXPECT_EQ(bytes_del_catalogo(), abiertas);
}

TEST(fallos_lista, una_lista_mayor_que_la_memoria_se_lee_por_lineas) {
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
  EXPECT_EQ(r.errores, "importar_mpc: l\u00ednea 1: tiene m\u00e1s de 65536 columnas; se descarta\n");
  EXPECT_NE(r.pantalla.find("L\u00edneas le\u00eddas: 1; cometas v\u00e1lidos: 0"), std::string::npos)
      << r.pantalla;
  EXPECT_EQ(apoyo::leer(apoyo::nombres_del_catalogo()[0]), "viejo\r\n");
}

}  // namespace
