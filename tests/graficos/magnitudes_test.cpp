// graficar's magnitudes by the catalogue's law: with pendiente.txt in the
// folder, each line's magnitude is recomputed from its Delta and r with the
// comet's K; the CSV keeps the log's beside it. Expected values by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/apoyo.h"

#ifdef GRAFICAR_BIN

namespace {

using apoyo::contiene;
using apoyo::lineas_crlf;

const std::string columnas = "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag";

std::vector<std::string> cometa(const std::string& nombre, const std::string& g,
                                const std::string& linea) {
  return {"",
          "",
          "EFEMERIDES ECUATORIALES DEL COMETA " + nombre + " EQUIN. 2000,0",
          "T= 2461446.7378  PERI= 187.2802  NODO= 334.0174  INCL= 11.3469  EXC= .847233  Q= "
          ".338838  G=" +
              g + " ",
          columnas,
          nombre,
          "",
          linea};
}

// One run: Encke (H 11.5) at Delta 0.637, r 0.433; a comet with a blank K
// and one the catalogue does not hold, both H 8 at Delta 1.2, r 2.5.
std::string registro() {
  std::vector<std::string> v = {"EFEMERIDES ECUATORIALES EQUIN. 2000,0", columnas};
  for (const auto& c :
       {cometa("2P/Encke", " 11.5", "2027.0101 21.5400  -6.241   0.637   0.433  18.8 132.7  6.9"),
        cometa("Sin K", " 8", "2027.0301  1.0000  +1.000   1.200   2.500  90.0  20.0 12.4"),
        cometa("Ajeno", " 8", "2027.0301  1.0000  +1.000   1.200   2.500  90.0  20.0 12.4")})
    v.insert(v.end(), c.begin(), c.end());
  v.push_back("");
  return lineas_crlf(v) + "\x1A";
}

apoyo::resultado graficar(const std::vector<std::string>& argumentos) {
  return apoyo::ejecutar_proceso(GRAFICAR_BIN, argumentos, "");
}

TEST(MagnitudGraficar, LaKDelCatalogoYLaDelRegistro) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro());
  // A name on two lines is the first line's comet: Encke's K is 6.0.
  apoyo::escribir_bytes("nombre.txt",
                        lineas_crlf({"C/1995 O1 (Hale-Bopp)", "2P/Encke", "Sin K", "2P/Encke"}));
  apoyo::escribir_bytes("pendiente.txt", lineas_crlf({"4.0", "6.0", "", "2.0"}));
  const apoyo::resultado r = graficar({"--csv", "-", "--salida", "p.html"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  // 11.5 + 5 log10 0.637 + 15 log10 0.433 = 5.068; the log's, K = 4, 6.886.
  // 8 + 5 log10 1.2 + 10 log10 2.5 = 12.375 (a blank K is 4, not 0: 8.4).
  EXPECT_EQ(r.pantalla,
            "cometa,fecha,ar_horas,dec_grados,delta_ua,r_ua,elongacion_grados,fase_grados,magnitud,"
            "magnitud_corrida\n"
            "2P/Encke,2027-01-01,21.900000,-6.401667,0.637,0.433,18.8,132.7,5.1,6.9\n"
            "Sin K,2027-03-01,1.000000,1.000000,1.200,2.500,90.0,20.0,12.4,12.4\n"
            "Ajeno,2027-03-01,1.000000,1.000000,1.200,2.500,90.0,20.0,12.4,12.4\n");
  EXPECT_TRUE(contiene(r.errores,
                       "graficar: el cometa Ajeno no est\u00e1 en nombre.txt: su "
                       "magnitud es la del registro (K = 4)"))
      << r.errores;
  const std::string pagina = apoyo::leer_bytes("p.html");
  EXPECT_TRUE(contiene(pagina, "Magnitud: ley del MPC")) << pagina.substr(0, 2000);
  // The summary and each comet's section give both magnitudes, each named.
  EXPECT_TRUE(contiene(pagina,
                       "<th>Mag. m\u00e1s brillante, ley del MPC</th><th>Mag. de la "
                       "corrida ese d\u00eda</th>"));
  EXPECT_TRUE(contiene(pagina, ">5.1</td><td class=\"n\">6.9<")) << pagina;
  EXPECT_TRUE(contiene(pagina,
                       "M\u00e1s brillante el 2027-01-01: magnitud 5.1 por la ley del MPC, "
                       "6.9 por la de la corrida."));
  // The light curve draws the two, named.
  EXPECT_TRUE(contiene(pagina, ">ley del MPC</text>"));
  EXPECT_TRUE(contiene(pagina, ">corrida</text>"));
}

TEST(MagnitudGraficar, SinPendienteLaDelRegistro) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro());
  apoyo::escribir_bytes("nombre.txt", lineas_crlf({"2P/Encke", "Sin K"}));
  const apoyo::resultado r = graficar({"--csv", "-", "--salida", "p.html"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  // No note on the law: only the line of what was written.
  EXPECT_EQ(r.errores,
            "graficar: corrida 1 de 'EFC2000.DAT': la p\u00e1gina en 'p.html' (3 cometas), el CSV "
            "en la salida est\u00e1ndar (3 l\u00edneas)\n");
  EXPECT_TRUE(contiene(r.pantalla,
                       "2P/Encke,2027-01-01,21.900000,-6.401667,0.637,0.433,18.8,132.7,"
                       "6.9,6.9\n"));
  const std::string pagina = apoyo::leer_bytes("p.html");
  EXPECT_TRUE(contiene(pagina, "Magnitud: ley de la corrida"));
  EXPECT_TRUE(contiene(pagina, "<th>Mag. m\u00e1s brillante (la del registro)</th><th>Fecha"));
  EXPECT_TRUE(contiene(pagina, "magnitud 6.9 (la del registro)."));
  EXPECT_FALSE(contiene(pagina, ">corrida</text>")) << "one law, one curve";
}

}  // namespace

#endif
