// Whole ephemeris runs: the lines on the screen and in the log, the comet
// and date counts, the filter, the left-over values of short field files and
// the two early ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo_corrida.h"

namespace {

using namespace apoyo_corrida;
using lineas = std::vector<std::string>;

// The default comet's elements line: perihelion 2027 March 15.0, the Julian
// day 2461479.5; every other value a whole number.
const std::string elementos_polar = "T= 2461479.5  PERI= 90  NODO= 0  INCL= 90  EXC= 0  Q= 5 ";

class Corrida : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

TEST_F(Corrida, LineasDePantallaYRegistro) {
  // Comet 1 is listed at its three dates; comet 2, as far but 30 magnitudes
  // fainter, at none: it shows no name line.
  cometa tenue;
  tenue.nombre = "C/2027 B2 (Tenue)";
  tenue.magnitud = " 40 ";
  escribir_catalogo({cometa{}, tenue});
  respuestas r;
  r.limite_magnitud = "30";
  r.numero_cometas = "2";
  auto c = correr(r);
  EXPECT_EQ(c.estado, 0);
  comparar_lineas(
      {
          "",
          titulo("C/2027 A1 (Polar)"),
          elementos_polar + " H= 10 ",
          cabecera_columnas,
          "C/2027 A1 (Polar)",
          tabla("2027.0315"),
          tabla("2027.0325"),
          tabla("2027.0404"),
          "",
          titulo("C/2027 B2 (Tenue)"),
          elementos_polar + " H= 40 ",
          cabecera_columnas,
      },
      c.pantalla);
  comparar_lineas(
      {
          cabecera_corrida,
          cabecera_columnas,
          "",
          "",
          titulo("C/2027 A1 (Polar)"),
          elementos_polar + " G= 10 ",
          cabecera_columnas,
          "C/2027 A1 (Polar)",
          "",
          tabla("2027.0315"),
          tabla("2027.0325"),
          tabla("2027.0404"),
          "",
          "",
          titulo("C/2027 B2 (Tenue)"),
          elementos_polar + " G= 40 ",
          cabecera_columnas,
          "",
      },
      c.registro);
  EXPECT_TRUE(c.registro_en_crlf);
  // The screen's table lines are the log's.
  ASSERT_EQ(c.pantalla.size(), 12u);
  ASSERT_EQ(c.registro.size(), 18u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(c.pantalla[5 + k], c.registro[9 + k]);
}

TEST_F(Corrida, LaLineaDeElementosSeParteEnPantalla) {
  // 66 columns up to " EXC=": the 19-column eccentricity does not fit the
  // rest of the 80-column line and starts a new one; the log keeps one line.
  // An eccentricity of exactly 1 is shown as the single-precision 0.999999;
  // values beside 1 stay as they are.
  cometa c1;
  c1.nombre = "C/2027 P1 (Parabola)";
  c1.peri = " 123.456 ";
  c1.nodo = " 234.567 ";
  c1.inclina = " 12.3456 ";
  c1.campo_e = " 1 ";
  c1.campo_q = " 1.23456 ";
  c1.magnitud = " 12.5 ";
  cometa c2 = c1;
  c2.campo_e = " .99999 ";
  cometa c3 = c1;
  c3.campo_e = " 1.0000001 ";
  escribir_catalogo({c1, c2, c3});
  respuestas r;
  r.numero_cometas = "3";
  r.numero_efemerides = "0";
  auto c = correr(r);
  EXPECT_EQ(c.estado, 0);
  const std::string inicio = "T= 2461479.5  PERI= 123.456  NODO= 234.567  INCL= 12.3456  EXC=";
  comparar_lineas(
      {
          "",
          titulo(c1.nombre),
          inicio,
          " .9999989867210388  Q= 1.23456  H= 12.5 ",
          cabecera_columnas,
          "",
          titulo(c1.nombre),
          inicio + " .99999  Q=",
          " 1.23456  H= 12.5 ",
          cabecera_columnas,
          "",
          titulo(c1.nombre),
          inicio + " 1.0000001  Q=",
          " 1.23456  H= 12.5 ",
          cabecera_columnas,
      },
      c.pantalla);
  ASSERT_EQ(c.registro.size(), 18u);
  EXPECT_EQ(c.registro[5], inicio + " .9999989867210388  Q= 1.23456  G= 12.5 ");
}

TEST_F(Corrida, CuentasDeCometasYDeFechas) {
  // Both counts are used as typed; a count below 1 gives no comet (the log
  // gets the comet step's blank line) or no table line.
  escribir_catalogo({cometa{}, cometa{}, cometa{}});
  const struct {
    const char* cometas;
    const char* efemerides;
    std::size_t cabeceras;
    std::size_t lineas_por_cometa;
  } casos[] = {
      {"0", "3", 0, 3},   {"-1", "3", 0, 3}, {"2.5", "1", 2, 1},
      {"1", "2.5", 1, 2}, {"2", "0", 2, 0},  {"1", "-3", 1, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.cometas) + " cometas, " + caso.efemerides + " fechas");
    std::filesystem::remove("EFC2000.DAT");
    respuestas r;
    r.numero_cometas = caso.cometas;
    r.numero_efemerides = caso.efemerides;
    auto c = correr(r);
    EXPECT_EQ(c.estado, 0);
    lineas pantalla, registro = {cabecera_corrida, cabecera_columnas};
    for (std::size_t k = 0; k < caso.cabeceras; ++k) {
      lineas cabecera = {"", titulo("C/2027 A1 (Polar)"), elementos_polar + " H= 10 ",
                         cabecera_columnas};
      pantalla.insert(pantalla.end(), cabecera.begin(), cabecera.end());
      registro.insert(registro.end(), {"", "", titulo("C/2027 A1 (Polar)"),
                                       elementos_polar + " G= 10 ", cabecera_columnas});
      if (caso.lineas_por_cometa > 0) {
        pantalla.push_back("C/2027 A1 (Polar)");
        registro.insert(registro.end(), {"C/2027 A1 (Polar)", ""});
      }
      const char* fechas[] = {"2027.0315", "2027.0325", "2027.0404"};
      for (std::size_t f = 0; f < caso.lineas_por_cometa; ++f) {
        pantalla.push_back(tabla(fechas[f]));
        registro.push_back(tabla(fechas[f]));
      }
    }
    registro.push_back("");
    comparar_lineas(pantalla, c.pantalla);
    comparar_lineas(registro, c.registro);
  }
}

TEST_F(Corrida, UnIntervaloNegativoListaHaciaAtras) {
  escribir_catalogo({cometa{}});
  respuestas r;
  r.intervalo_dias = "-10";
  auto c = correr(r);
  comparar_lineas({"", titulo("C/2027 A1 (Polar)"), elementos_polar + " H= 10 ", cabecera_columnas,
                   "C/2027 A1 (Polar)", tabla("2027.0315"), tabla("2027.0305"), tabla("2027.0223")},
                  c.pantalla);
}

TEST_F(Corrida, SectorDelCielo) {
  // Seen from the Earth the default comet stands, on 15 March, 14 May and
  // 13 July 2027, at about 19.7 h +63.1, 18.5 h +75.7 and 14.7 h +71.1
  // (the Earth 1 AU from the Sun under a comet 5 AU over the ecliptic's
  // pole, moving 0.088 degree a day along its circle).
  escribir_catalogo({cometa{}});
  const struct {
    const char* que;
    lineas sector;  // AR max, AR min, Dec max, Dec min (HH.MM, GG.MM)
    lineas fechas;
  } casos[] = {
      {"todo dentro", {"20.18", "14", "80", "60"}, {"2027.0315", "2027.0514", "2027.0713"}},
      {"ar fuera", {"5", "1", "80", "60"}, {}},
      // a minimum above the maximum would take in 16 h to 15 h through 0 h
      // if the limits wrapped; they do not
      {"ar minima sobre la maxima", {"15", "16", "80", "60"}, {}},
      {"dec minima sobre la maxima", {"20.18", "14", "60", "80"}, {}},
      // the first date falls below the sector, the two later ones inside
      {"solo las dos ultimas", {"24", "0", "89.59", "67"}, {"2027.0514", "2027.0713"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    std::filesystem::remove("EFC2000.DAT");
    respuestas r;
    r.intervalo_dias = "60";
    r.opcion_cielo = "2";
    r.sector = caso.sector;
    auto c = correr(r);
    lineas pantalla = {"", titulo("C/2027 A1 (Polar)"), elementos_polar + " H= 10 ",
                       cabecera_columnas};
    lineas registro = {cabecera_corrida,
                       cabecera_columnas,
                       "",
                       "",
                       titulo("C/2027 A1 (Polar)"),
                       elementos_polar + " G= 10 ",
                       cabecera_columnas};
    if (!caso.fechas.empty()) {
      pantalla.push_back("C/2027 A1 (Polar)");
      registro.insert(registro.end(), {"C/2027 A1 (Polar)", ""});
    }
    for (const auto& f : caso.fechas) {
      pantalla.push_back(tabla(f));
      registro.push_back(tabla(f));
    }
    registro.push_back("");
    comparar_lineas(pantalla, c.pantalla);
    comparar_lineas(registro, c.registro);
  }
}

TEST_F(Corrida, ArchivosCortosYValoresHeredados) {
  // peri.txt holds one line: comet 2 keeps comet 1's argument of perihelion.
  // magnitud.txt is empty: H stays 0. A comma splits comet 1's name line in
  // two: comet 2 gets the text after it, comet 3 the name from line 2.
  cometa c1, c2, c3;
  c1.peri = " 45 ";
  escribir_catalogo({c1, c2, c3});
  apoyo::escribir_bytes("peri.txt", apoyo::lineas_crlf({" 45 "}));
  apoyo::escribir_bytes("magnitud.txt", "");
  apoyo::escribir_bytes("nombre.txt", apoyo::lineas_crlf({"C/2027 A1 (Uno, Dos)", "C/2027 B2"}));
  respuestas r;
  r.numero_cometas = "3";
  r.numero_efemerides = "0";
  auto c = correr(r);
  const std::string resto = "  NODO= 0  INCL= 90  EXC= 0  Q= 5  H= 0 ";
  comparar_lineas(
      {
          "",
          titulo("C/2027 A1 (Uno"),
          "T= 2461479.5  PERI= 45" + resto,
          cabecera_columnas,
          "",
          titulo("Dos)"),
          "T= 2461479.5  PERI= 45" + resto,
          cabecera_columnas,
          "",
          titulo("C/2027 B2"),
          "T= 2461479.5  PERI= 45" + resto,
          cabecera_columnas,
      },
      c.pantalla);
}

TEST_F(Corrida, LaFechaDePerihelioAusenteEsLaUltimaFechaCalculada) {
  // The perihelion date shares its storage with the start date and with the
  // date of every computed line. With empty date files comet 1 gets the start
  // date (2027 March 15, JD 2461479.5) and comet 2 the last date computed for
  // comet 1: the fourth, dropped, date 15 March + 30 days = 14 April, JD
  // 2461509.5.
  escribir_catalogo({cometa{}, cometa{}});
  for (const char* f : {"a\xC3\xB1o.txt", "mes.txt", "dia.txt"}) apoyo::escribir_bytes(f, "");
  respuestas r;
  r.numero_cometas = "2";
  auto c = correr(r);
  const std::string resto = "  PERI= 90  NODO= 0  INCL= 90  EXC= 0  Q= 5  H= 10 ";
  ASSERT_EQ(c.pantalla.size(), 16u);
  EXPECT_EQ(c.pantalla[2], "T= 2461479.5" + resto);
  EXPECT_EQ(c.pantalla[10], "T= 2461509.5" + resto);
}

TEST_F(Corrida, ArchivoDeCampoAusente) {
  // The error report ends the program with status 1; the log holds what was
  // written before the failure.
  escribir_catalogo({cometa{}});
  std::filesystem::remove("nodo.txt");
  auto c = correr(respuestas{});
  EXPECT_EQ(c.estado, 1);
  ASSERT_EQ(c.pantalla.size(), 2u);
  EXPECT_EQ(c.pantalla[0], "");
  EXPECT_TRUE(c.pantalla[1].starts_with("File not found in line ")) << c.pantalla[1];
  comparar_lineas({cabecera_corrida, cabecera_columnas, ""}, c.registro);
  EXPECT_TRUE(c.registro_en_crlf);
}

TEST_F(Corrida, UnaHiperbolaFueraDeLimiteTerminaLaCorrida) {
  // q = 2 AU, e = 1.5, more than three years after perihelion: the orbit
  // solver cannot place it. The run ends at its first date with status 0; the
  // log keeps the failing comet's header, and comet 3 is never read.
  const cometa hiperbola = hiperbola_fuera_de_alcance();
  escribir_catalogo({cometa{}, hiperbola, cometa{}});
  respuestas r;
  r.numero_cometas = "3";
  r.numero_efemerides = "2";
  auto c = correr(r);
  EXPECT_EQ(c.estado, 0);
  const std::string elementos = "T= 2460310.5  PERI= 90  NODO= 0  INCL= 90  EXC= 1.5  Q= 2 ";
  comparar_lineas(
      {
          "",
          titulo("C/2027 A1 (Polar)"),
          elementos_polar + " H= 10 ",
          cabecera_columnas,
          "C/2027 A1 (Polar)",
          tabla("2027.0315"),
          tabla("2027.0325"),
          "",
          titulo("C/2024 H1 (Hiperbola)"),
          elementos + " H= 10 ",
          cabecera_columnas,
          "FUERA DE LIMITE",
      },
      c.pantalla);
  comparar_lineas(
      {
          cabecera_corrida,
          cabecera_columnas,
          "",
          "",
          titulo("C/2027 A1 (Polar)"),
          elementos_polar + " G= 10 ",
          cabecera_columnas,
          "C/2027 A1 (Polar)",
          "",
          tabla("2027.0315"),
          tabla("2027.0325"),
          "",
          "",
          titulo("C/2024 H1 (Hiperbola)"),
          elementos + " G= 10 ",
          cabecera_columnas,
      },
      c.registro);
  EXPECT_TRUE(c.registro_en_crlf);
}

}  // namespace

namespace {

TEST_F(Corrida, LaOpcion2DivideTpYSigueConLaCorrida) {
  // The date files say 1999; tp.txt says 2027 March 15. After the split the
  // run reads the new dates.
  cometa viejo;
  viejo.año = " 1999 ";
  escribir_catalogo({viejo});
  apoyo::escribir_bytes("tp.txt", apoyo::lineas_crlf({" 2027  3  15 "}));
  respuestas r;
  r.menu = "2";
  auto c = correr(r);
  EXPECT_EQ(c.estado, 0);
  ASSERT_GE(c.pantalla.size(), 3u);
  EXPECT_EQ(c.pantalla[2], elementos_polar + " H= 10 ");
  EXPECT_EQ(apoyo::leer_bytes("a\xC3\xB1o.txt"), apoyo::lineas_crlf({" 2027 "}));
  EXPECT_EQ(c.pantalla.size(), 8u);
}

}  // namespace
