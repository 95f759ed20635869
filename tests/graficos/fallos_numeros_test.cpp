// graficar on a log whose numbers come from outside: magnitudes of 1e16
// (two a few units apart), 1e20 and 1e70 in the exponent form the run
// writes, under a memory limit and a time after which the command counts
// as hung. Each such line is skipped with a warning; the values kept are
// drawn and written as they are, and nothing drawn is "nan" or "inf".
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "comun/apoyo.h"

#ifdef GRAFICAR_BIN

namespace {

using apoyo::contiene;

const std::string titulo = "EFEMERIDES ECUATORIALES EQUIN. 2000,0";
const std::string columnas = "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag";
const std::string elementos =
    "T= 2461369.8903  PERI= 74.0887  NODO= 285.9614  INCL= 75.6414  EXC= 1.000405  Q= 3.865427  G= "
    "5 ";

// A run of one comet "X" with table lines `lineas` (from log line 10 on).
std::string registro_con(const std::vector<std::string>& lineas) {
  std::vector<std::string> l = {
      titulo,    columnas, "",  "", "EFEMERIDES ECUATORIALES DEL COMETA X EQUIN. 2000,0",
      elementos, columnas, "X", ""};
  l.insert(l.end(), lineas.begin(), lineas.end());
  return apoyo::lineas_crlf(l);
}

std::string con_magnitud(const std::string& dia, const std::string& magnitud) {
  return "2027.01" + dia + " 21.5400  -6.241   0.637   0.433  18.8 132.7 " + magnitud;
}

TEST(FallosNumeros, ValoresFueraDeEscalaSeOmitenConAviso) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_con({
                                           con_magnitud("01", "% 1.0D+16"),
                                           con_magnitud("02", "% 1.0000000000000004D+16"),
                                           con_magnitud("03", "% 1.0D+20"),
                                           con_magnitud("04", "% 1.0D+70"),
                                           con_magnitud("05", "% 9.9D+08"),
                                           con_magnitud("06", " 6.9"),
                                       }));
  apoyo::proceso_bajo_fallo p;
  p.binario = GRAFICAR_BIN;
  p.argumentos = {"--salida", "p.html", "--csv", "p.csv"};
  if (!apoyo::con_sanitizador) p.limite_memoria = 512ul << 20;
  p.colgado_tras_segundos = 20;
  const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
  ASSERT_FALSE(r.colgado);
  EXPECT_EQ(r.estado, 0) << r.errores;
  for (int linea = 10; linea <= 13; ++linea)
    EXPECT_TRUE(contiene(r.errores, "EFC2000.DAT, l\u00ednea " + std::to_string(linea) +
                                        ": un valor fuera de escala"))
        << r.errores;
  EXPECT_FALSE(contiene(r.errores, "l\u00ednea 14")) << r.errores;
  // The header and the two lines kept, each value as the log gives it.
  const std::string csv = apoyo::leer_bytes("p.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;
  EXPECT_TRUE(
      contiene(csv, "\nX,2027-01-05,21.900000,-6.401667,0.637,0.433,18.8,132.7,990000000.0"))
      << csv;
  EXPECT_TRUE(contiene(csv, "\nX,2027-01-06,21.900000,-6.401667,0.637,0.433,18.8,132.7,6.9"))
      << csv;
  const std::string pagina = apoyo::leer_bytes("p.html");
  EXPECT_FALSE(std::regex_search(pagina, std::regex("[^a-z](nan|inf)[^a-z]", std::regex::icase)));
  EXPECT_TRUE(contiene(pagina, "data-lineas=\"2\""));
}

}  // namespace

#endif
