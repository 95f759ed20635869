// The log reader on small hand-written logs laid out as a run writes them:
// CR LF lines, each comet after two blank lines, its name line and a blank
// line above its first table line, a blank line after the last comet.
#include "graficos/registro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/apoyo.h"

using namespace astro;
using namespace catalogo;
using namespace graficos;

namespace {

using apoyo::lineas_crlf;

const std::string titulo = "EFEMERIDES ECUATORIALES EQUIN. 2000,0";
const std::string columnas = "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag";

std::vector<std::string> cabecera(const std::string& nombre) {
  return {"", "", "EFEMERIDES ECUATORIALES DEL COMETA " + nombre + " EQUIN. 2000,0",
          "T= 2461369.8903  PERI= 74.0887  NODO= 285.9614  INCL= 75.6414  EXC= 1.000405  Q= "
          "3.865427  G= 5 ",
          columnas};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Comet A with two lines across 0 h; comet B with a header only.
const std::vector<std::string> corrida_entera =
    std::vector<std::string>{titulo, columnas} + cabecera("C/2024 J3 (ATLAS)") +
    std::vector<std::string>{"C/2024 J3 (ATLAS)", "",
                             "2027.0401 23.5463 +63.384   4.363   4.020  63.5  12.8 14.2",
                             "2027.0501  0.0488 +70.340   4.508   4.098  59.9  12.2 14.4"} +
    cabecera("C/2024 R4 (PANSTARRS)") + std::vector<std::string>{""};

TEST(Registro, VariasCorridasUnaTrasOtra) {
  // The second run is cut short (FUERA DE LIMITE, an error): it ends after
  // one line of its second comet, with no closing blank line.
  const std::vector<std::string> cortada =
      std::vector<std::string>{titulo, columnas} + cabecera("2P/Encke") +
      std::vector<std::string>{"2P/Encke", "",
                               "2027.0101 21.5400  -6.241   0.637   0.433  18.8 132.7  6.9"} +
      cabecera("C/2099 Z9 (Hyp)") +
      std::vector<std::string>{"C/2099 Z9 (Hyp)", "",
                               "2027.0101  5.0621  -7.170   3.177   3.993 141.4   8.8 14.0"};
  const registro r = leer_registro(lineas_crlf(corrida_entera + cortada + corrida_entera));
  EXPECT_TRUE(r.avisos.empty());
  ASSERT_EQ(r.corridas.size(), 3u);
  EXPECT_EQ(r.corridas[0].numero_linea, 1u);
  EXPECT_EQ(r.corridas[1].numero_linea, corrida_entera.size() + 1);
  ASSERT_EQ(r.corridas[1].cometas.size(), 2u);
  EXPECT_EQ(r.corridas[1].cometas[1].nombre, "C/2099 Z9 (Hyp)");
  EXPECT_EQ(r.corridas[1].cometas[1].lineas.size(), 1u);
  for (std::size_t k : {0u, 2u}) {
    const corrida_registro& c = r.corridas[k];
    ASSERT_EQ(c.cometas.size(), 2u);
    EXPECT_EQ(c.cometas[0].lineas.size(), 2u);
    EXPECT_TRUE(c.cometas[1].lineas.empty());  // a header and no listed line
    EXPECT_EQ(c.cometas[1].nombre, "C/2024 R4 (PANSTARRS)");
  }
}

TEST(Registro, CabeceraDelCometa) {
  const registro r = leer_registro(lineas_crlf(corrida_entera));
  ASSERT_EQ(r.corridas.size(), 1u);
  const cometa_registro& c = r.corridas[0].cometas[0];
  EXPECT_EQ(c.numero_linea, 5u);
  ASSERT_TRUE(c.elementos.leidos);
  EXPECT_EQ(c.elementos.t, "2461369.8903");
  EXPECT_EQ(c.elementos.exc, "1.000405");
  EXPECT_EQ(c.elementos.q, "3.865427");
  EXPECT_EQ(c.elementos.g, "5");
  EXPECT_DOUBLE_EQ(c.elementos.dia_juliano_perihelio, 2461369.8903);
  // The track across 0 h keeps both lines, each at its own hour.
  ASSERT_EQ(c.lineas.size(), 2u);
  EXPECT_NEAR(c.lineas[0].ar_horas, 23 + 54.63 / 60, 1e-12);
  EXPECT_NEAR(c.lineas[1].ar_horas, 4.88 / 60, 1e-12);
  EXPECT_EQ(c.lineas[1].numero_linea, 11u);
}

TEST(Registro, NombresCp437EnUtf8) {
  // 0xA4 is "ñ", 0x82 "é" in code page 437; the name line matches the
  // title's bytes.
  const std::string nombre =
      "C/2030 A1 (Pe\xA4"
      "a-Ren\x82)";
  const registro r = leer_registro(
      lineas_crlf(std::vector<std::string>{titulo, columnas} + cabecera(nombre) +
                  std::vector<std::string>{
                      nombre, "", "2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6 14.0"}));
  EXPECT_TRUE(r.avisos.empty());
  ASSERT_EQ(r.corridas.size(), 1u);
  EXPECT_EQ(r.corridas[0].cometas[0].nombre, "C/2030 A1 (Pe\u00f1a-Ren\u00e9)");
  EXPECT_EQ(r.corridas[0].cometas[0].lineas.size(), 1u);
}

TEST(Registro, LineasDanadasSeOmitenConSuNumero) {
  std::vector<std::string> l = corrida_entera;
  l[10] = "2027.0501  0.0488 +70.3";               // line 11 cut short (a full disk)
  l.push_back("Hit any key to return to system");  // foreign text after the run
  const registro r = leer_registro(lineas_crlf(l));
  ASSERT_EQ(r.avisos.size(), 2u);
  EXPECT_EQ(r.avisos[0].numero_linea, 11u);
  EXPECT_EQ(r.avisos[0].corrida, 1u);
  EXPECT_NE(r.avisos[0].motivo.find("se omite"), std::string::npos);
  EXPECT_EQ(r.avisos[1].numero_linea, l.size());
  ASSERT_EQ(r.corridas.size(), 1u);
  EXPECT_EQ(r.corridas[0].cometas[0].lineas.size(), 1u);
  EXPECT_EQ(r.corridas[0].cometas.size(), 2u);
}

TEST(Registro, UnaCorridaSeReconocePorSuTituloYSuCabecera) {
  std::vector<std::string> l = corrida_entera;
  l.insert(l.begin() + 1, "basura");  // between the run's title and its column header
  const registro r = leer_registro(lineas_crlf(l));
  EXPECT_TRUE(r.corridas.empty());
  ASSERT_FALSE(r.avisos.empty());
  EXPECT_EQ(r.avisos[0].numero_linea, 1u);
  EXPECT_EQ(r.avisos[0].corrida, 0u);
}

TEST(Registro, FinDeArchivoYFinesDeLinea) {
  // Ctrl-Zs at the end end the log, silently. One before the end (a run
  // appended after it) is skipped with a warning on its line, and the runs
  // after it are read. Bare LF ends are taken as well.
  EXPECT_TRUE(leer_registro(lineas_crlf(corrida_entera) + "\x1A\x1A").avisos.empty());
  std::string bytes = lineas_crlf(corrida_entera) + "\x1A" + lineas_crlf(corrida_entera);
  const registro dos = leer_registro(bytes);
  EXPECT_EQ(dos.corridas.size(), 2u);
  ASSERT_EQ(dos.avisos.size(), 1u);
  EXPECT_EQ(dos.avisos[0].numero_linea, corrida_entera.size() + 1);
  EXPECT_NE(dos.avisos[0].motivo.find("Ctrl-Z"), std::string::npos);
  std::string lf;
  for (const std::string& x : corrida_entera) lf += x + "\n";
  const registro r = leer_registro(lf);
  ASSERT_EQ(r.corridas.size(), 1u);
  EXPECT_EQ(r.corridas[0].cometas[0].lineas.size(), 2u);
  EXPECT_TRUE(leer_registro("").corridas.empty());
  EXPECT_TRUE(leer_registro("\x1A").corridas.empty());
}

TEST(Registro, ElementosDanadosNoPierdenLasLineas) {
  std::vector<std::string> l = corrida_entera;
  l[5] = "T= 2461369.8903  PERI= 74.0887";  // the elements line cut short
  const registro r = leer_registro(lineas_crlf(l));
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_EQ(r.avisos[0].numero_linea, 6u);
  ASSERT_EQ(r.corridas.size(), 1u);
  EXPECT_FALSE(r.corridas[0].cometas[0].elementos.leidos);
  EXPECT_EQ(r.corridas[0].cometas[0].lineas.size(), 2u);
}

// A comet whose lines fall on the whole days `dias` (Julian days from 2461400.5).
cometa_registro con_dias(const std::vector<double>& dias) {
  cometa_registro c;
  for (double d : dias) {
    linea_tabla l;
    l.fecha.dia_juliano = 2461400.5 + d;
    c.lineas.push_back(l);
  }
  return c;
}

TEST(Registro, PasoDeLaCorridaYTramosDeFechas) {
  // The log keeps each date rounded to its day: a step of 1.5 days shows as
  // steps of 1 and 2. Expected by hand: the step is the least span over the
  // lines less one; a stretch breaks where two dates lie farther apart than
  // the step rounded up, plus half a day.
  const struct {
    std::vector<std::vector<double>> cometas;
    double paso;
    std::vector<std::size_t> inicios;  // of the last comet
  } casos[] = {
      {{{0, 1, 2, 3, 4}, {0, 1, 3, 4}}, 1, {0, 2}},  // one date missing
      {{{0, 1, 2}, {0, 1, 2, 10, 11}}, 1, {0, 3}},
      {{{0, 2, 3, 5, 6, 8}, {0, 2, 3, 6, 8}},
       1.6,
       {0, 3}},  // a step of 1.5 days: 2 is no gap, 3 is
      {{{0, 30, 60, 90}, {0, 30, 90}}, 30, {0, 2}},
      {{{0, -1, -2, -3}, {0, -1, -3}}, 1, {0, 2}},  // backwards
      {{{5}, {7}}, 0, {0}},                         // no comet of two lines: no step
      {{{0, 0, 1, 1, 2}}, 0.5, {0}},                // half a day: whole days shown twice
  };
  for (const auto& c : casos) {
    corrida_registro r;
    for (const auto& d : c.cometas) r.cometas.push_back(con_dias(d));
    EXPECT_NEAR(paso_de_corrida(r), c.paso, 1e-9);
    r.cometas.back().paso_dias = paso_de_corrida(r);
    EXPECT_EQ(inicios_de_tramos(r.cometas.back()), c.inicios) << c.paso;
  }
}

}  // namespace
