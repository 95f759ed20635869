// The page of a real run over the sample catalogue rendered by headless
// Chromium (Debian's chromium package): the dumped DOM must hold one sky
// chart and one light curve per comet with listed lines, each track with a
// point for every listed line, broken where the run's dates are missing,
// every SVG well formed, and the screenshot must not be blank. Read back from
// the browser's layout: no two texts of a finder chart overlap, no text lies
// on a star or a mark, and every star and deep-sky object stands where the
// chart's projection puts its catalogue place. A second page, of a comet
// near M 31 over a few days, gives a chart of a few degrees: stars to
// magnitude 10 and the galaxies. At 400 px wide no text is under 9 px and
// the page does not overflow; the address's #rojo turns the page red and
// the next visit remembers it; printed, each comet takes two pages. The DOM,
// the layout and the screenshot are checked by revisar_pagina.py with
// Python's own XML, JSON and zlib modules.
//
// The browser is GRAFICAR_CHROMIUM when set, else chromium on PATH; without
// it (or without python3) the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"

#ifdef GRAFICAR_BIN

namespace {

namespace fs = std::filesystem;

// The listed lines of each comet of the last run of a log, in order, and
// how many stretches of dates they make: a table line starts with a packed
// date "yyyy.mmdd " (whole days here), and two lines follow each other when
// their dates are `paso_dias` apart.
struct lineas_de_cometa {
  std::size_t lineas = 0, tramos = 0;
  std::chrono::sys_days ultima;
};

std::vector<lineas_de_cometa> lineas_por_cometa(const std::string& registro, int paso_dias) {
  const std::regex linea_tabla("^([0-9]{4})\\.([0-9]{2})([0-9]{2}) ");
  std::vector<lineas_de_cometa> cuentas;
  std::stringstream s(registro.substr(registro.rfind("EFEMERIDES ECUATORIALES EQUIN. 2000,0")));
  std::smatch m;
  for (std::string l; std::getline(s, l);) {
    if (l.rfind("EFEMERIDES ECUATORIALES DEL COMETA ", 0) == 0) {
      cuentas.emplace_back();
    } else if (std::regex_search(l, m, linea_tabla)) {
      const std::chrono::sys_days d{std::chrono::year(std::stoi(m[1])) / std::stoi(m[2]) /
                                    std::stoi(m[3])};
      lineas_de_cometa& c = cuentas.back();
      c.tramos += c.lineas == 0 || d - c.ultima != std::chrono::days(paso_dias);
      ++c.lineas, c.ultima = d;
    }
  }
  std::erase_if(cuentas, [](const lineas_de_cometa& c) { return c.lineas == 0; });
  return cuentas;
}

// Runs chromium with the tests' flags, its profile `perfil` and `mas`.
apoyo::resultado chromium(const std::string& binario, const fs::path& perfil,
                          std::vector<std::string> mas) {
  std::vector<std::string> o = apoyo::opciones_chromium(perfil);
  o.insert(o.end(), mas.begin(), mas.end());
  return apoyo::ejecutar_proceso(binario, o, "");
}

// A log of one comet near M 31, daily from 2027 September 1 to 12 but the
// 5th and 6th: a chart of the least field.
std::string registro_andromeda() {
  std::vector<std::string> l = {
      "EFEMERIDES ECUATORIALES EQUIN. 2000,0",
      "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag",
      "",
      "",
      "EFEMERIDES ECUATORIALES DEL COMETA C/2027 R1 (Andromeda) EQUIN. 2000,0",
      "T= 2461369.8903  PERI= 74.0887  NODO= 285.9614  INCL= 75.6414  EXC= 1.000405  Q= 3.865427  "
      "G= 5 ",
      "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag",
      "C/2027 R1 (Andromeda)",
      ""};
  for (int d = 1; d <= 12; ++d) {
    if (d == 5 || d == 6) continue;
    char t[96];
    std::snprintf(t, sizeof t, "2027.09%02d  0.%04d +41.%03d   1.000   1.500 120.0  30.0 12.%d", d,
                  3800 + 80 * d, d * 30 % 600 / 10 * 10, d % 10);
    l.push_back(t);
  }
  l.push_back("");
  return apoyo::lineas_crlf(l);
}

TEST(Navegador, PaginaDeUnaCorridaDelEjemplo) {
  const std::string navegador = apoyo::buscar_chromium(), python = apoyo::en_path("python3");
  if (navegador.empty())
    GTEST_SKIP() << "no chromium on PATH (apt-get install chromium, or set GRAFICAR_CHROMIUM)";
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH (apt-get install python3)";

  apoyo::carpeta_temporal carpeta;
  apoyo::copiar_ejemplo();
  // Menu 4, a key, limit 15, 14 comets, 12 dates 30 days apart, whole sky, 2027 1 1.
  const apoyo::resultado corrida =
      apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n15\n14\n12\n30\n1\n2027\n1\n1\n");
  ASSERT_EQ(corrida.estado, 0) << corrida.errores;
  const std::vector<lineas_de_cometa> esperadas =
      lineas_por_cometa(apoyo::leer_bytes("EFC2000.DAT"), 30);
  ASSERT_GE(esperadas.size(), 2u);

  const apoyo::resultado g =
      apoyo::ejecutar_proceso(GRAFICAR_BIN, {"--salida", "pagina.html", "--cartas", "cartas"}, "");
  ASSERT_EQ(g.estado, 0) << g.errores;
  const std::string n = std::to_string(esperadas.size());
  EXPECT_EQ(g.errores, "graficar: corrida 1 de 'EFC2000.DAT': la p\u00e1gina en 'pagina.html' (" +
                           n + " cometas), " + n + " cartas en 'cartas'\n");
  apoyo::escribir_bytes("andromeda.dat", registro_andromeda());
  const apoyo::resultado a = apoyo::ejecutar_proceso(
      GRAFICAR_BIN, {"--salida", "andromeda.html", "--campo", "40", "andromeda.dat"}, "");
  ASSERT_EQ(a.estado, 0) << a.errores;

  const fs::path d = carpeta.ruta();
  const std::string url = "file://" + (d / "pagina.html").string();
  ASSERT_EQ(
      chromium(navegador, d / "perfil1", {"--screenshot=" + (d / "captura.png").string(), url})
          .estado,
      0);
  const apoyo::resultado dom = chromium(navegador, d / "perfil2", {"--dump-dom", url});
  ASSERT_EQ(dom.estado, 0);
  apoyo::escribir_bytes("dom.html", dom.pantalla);

  // The layouts: the run's page and the comet near M 31 at 1000 px; the
  // run's page at 400 px from the address with #rojo, then again without
  // it in the same profile.
  const std::string revisar = std::string(EFEMERIDES_FUENTES) + "/tests/graficos/revisar_pagina.py";
  for (const char* p : {"pagina", "andromeda"})
    ASSERT_EQ(
        apoyo::ejecutar_proceso(
            python,
            {revisar, "--preparar", std::string(p) + ".html", std::string(p) + "-medir.html"}, "")
            .estado,
        0);
  for (const auto& [marco, pagina] : {std::pair{"pagina-medir.html#rojo", "estrecha-rojo.html"},
                                      std::pair{"pagina-medir.html", "estrecha.html"}})
    ASSERT_EQ(apoyo::ejecutar_proceso(python, {revisar, "--estrecha", marco, pagina}, "").estado,
              0);
  const struct {
    std::string pagina, perfil;
  } medidas[] = {{"pagina-medir.html", "perfil3"},
                 {"andromeda-medir.html", "perfil3"},
                 {"estrecha-rojo.html", "perfil4"},
                 {"estrecha.html", "perfil4"}};
  std::vector<std::string> argumentos = {revisar, "pagina.html", "dom.html", "captura.png",
                                         std::string(EFEMERIDES_FUENTES) + "/datos"};
  for (std::size_t k = 0; k < std::size(medidas); ++k) {
    const apoyo::resultado m =
        chromium(navegador, d / medidas[k].perfil,
                 {"--allow-file-access-from-files", "--virtual-time-budget=10000", "--dump-dom",
                  "file://" + (d / medidas[k].pagina).string()});
    ASSERT_EQ(m.estado, 0);
    argumentos.push_back("medidas" + std::to_string(k) + ".html");
    apoyo::escribir_bytes(argumentos.back(), m.pantalla);
  }
  const apoyo::resultado revision = apoyo::ejecutar_proceso(python, argumentos, "");
  ASSERT_EQ(revision.estado, 0) << revision.pantalla << revision.errores;

  std::map<std::string, std::vector<std::size_t>> puntos;
  std::vector<std::size_t> tramos;
  std::map<std::string, double> cuentas;
  struct pagina_medida {
    int ancho, desborde;
    std::string clase;
    double menor;
  };
  std::vector<pagina_medida> paginas;
  double fraccion = 0;
  std::stringstream s(revision.pantalla);
  for (std::string que; s >> que;) {
    if (que == "svg") {
      std::string clase;
      std::size_t n, t;
      s >> clase >> n >> t;
      puntos[clase].push_back(n);
      if (clase == "cielo") tramos.push_back(t);
    } else if (que == "pagina") {
      pagina_medida p;
      s >> p.ancho >> p.desborde >> p.clase >> p.menor;
      paginas.push_back(p);
    } else if (que == "captura") {
      int ancho, alto;
      s >> ancho >> alto >> fraccion;
      EXPECT_EQ(ancho, 1000);
      EXPECT_EQ(alto, 1600);
    } else if (std::isalpha(static_cast<unsigned char>(que[0])) && s.peek() == ' ') {
      s >> cuentas[que];
    }
  }
  // The comets come brightest first: their counts of lines, in any order,
  // and the finder charts' stretches of dates.
  std::vector<std::size_t> en_orden, tramos_esperados;
  for (const lineas_de_cometa& c : esperadas)
    en_orden.push_back(c.lineas), tramos_esperados.push_back(c.tramos);
  std::sort(en_orden.begin(), en_orden.end());
  for (const char* clase : {"cielo", "luz", "distancias", "elongacion"}) {
    std::sort(puntos[clase].begin(), puntos[clase].end());
    EXPECT_EQ(puntos[clase], en_orden) << clase;
  }
  std::sort(tramos.begin(), tramos.end());
  std::sort(tramos_esperados.begin(), tramos_esperados.end());
  EXPECT_EQ(tramos, tramos_esperados);
  EXPECT_GT(*std::max_element(tramos.begin(), tramos.end()), 1u);  // the run has gaps
  EXPECT_EQ(cuentas["resumen_ordenado"], 1);
  EXPECT_EQ(cuentas["solapes"], 0) << revision.pantalla;
  EXPECT_EQ(cuentas["sobre_estrellas"], 0) << revision.pantalla;
  EXPECT_EQ(cuentas["sobre_marcas"], 0) << revision.pantalla;
  EXPECT_GT(cuentas["estrellas"], 100 * double(esperadas.size()));  // a few hundred a chart
  EXPECT_EQ(cuentas["estrellas_fuera"], 0) << revision.pantalla;
  EXPECT_GT(cuentas["objetos"], double(esperadas.size()));
  EXPECT_EQ(cuentas["objetos_fuera"], 0) << revision.pantalla;
  // The chart near M 31, 5 degrees high, goes to magnitude 9.8.
  EXPECT_GT(cuentas["estrella_mas_debil"], 9.7);
  ASSERT_EQ(paginas.size(), 4u);
  EXPECT_EQ(paginas[0].clase, "-");
  for (std::size_t k : {2, 3}) {
    EXPECT_EQ(paginas[k].ancho, 400) << k;
    EXPECT_EQ(paginas[k].desborde, 0) << k;
    EXPECT_GE(paginas[k].menor, 9) << k;
    EXPECT_EQ(paginas[k].clase, "rojo") << k;  // from the address, then remembered
  }
  // Text, tables, grids and tracks cover some percent of the view; a blank
  // page covers none.
  EXPECT_GT(fraccion, 0.02) << revision.pantalla;

  // The chart near M 31: its galaxies drawn, named and labelled, the
  // eyepiece field, the track in two stretches.
  const std::string andromeda = apoyo::leer_bytes("andromeda.html");
  for (const char* nombre : {"M 31", "M 32", "M 110"}) {
    EXPECT_NE(andromeda.find(std::string("data-nombre=\"") + nombre + "\""), std::string::npos)
        << nombre;
    EXPECT_NE(andromeda.find(std::string(">") + nombre + "</text>"), std::string::npos) << nombre;
  }
  EXPECT_NE(andromeda.find("Estrellas hasta mag. 9.8 (campo amplio)"), std::string::npos);
  EXPECT_NE(andromeda.find("<circle class=\"campo\""), std::string::npos);
  EXPECT_NE(andromeda.find(">campo 40\u2032</text>"), std::string::npos);
  std::size_t caminos = 0;
  for (std::size_t i = andromeda.find("class=\"traza camino\""); i != std::string::npos;
       i = andromeda.find("class=\"traza camino\"", i + 1))
    ++caminos;
  EXPECT_EQ(caminos, 2u);

  // The standalone charts are well-formed SVG, one a comet drawn.
  const apoyo::resultado svgs = apoyo::ejecutar_proceso(python, {revisar, "--svgs", "cartas"}, "");
  EXPECT_EQ(svgs.pantalla, "svgs " + std::to_string(esperadas.size()) + "\n") << svgs.errores;

  // Printed: the summary on its page, then each comet's chart on one page
  // and its three graphs on the next.
  ASSERT_EQ(
      chromium(navegador, d / "perfil5",
               {"--no-pdf-header-footer", "--print-to-pdf=" + (d / "pagina.pdf").string(), url})
          .estado,
      0);
  const std::string pdf = apoyo::leer_bytes("pagina.pdf");
  const std::regex hoja("/Type\\s*/Page[^s]");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), hoja), std::sregex_iterator()),
      long(1 + 2 * esperadas.size()));
}

// The values of the lines "NAME VALUE ..." a checker printed, by name.
std::map<std::string, std::string> valores(const std::string& salida) {
  std::map<std::string, std::string> v;
  std::stringstream s(salida);
  for (std::string linea; std::getline(s, linea);) {
    std::stringstream l(linea);
    std::string que, valor;
    if (l >> que >> valor) v[que] = valor;
  }
  return v;
}

// The red night theme of a page with eyepiece fields, checked by
// tests/comun/revisar_rojo.py: on the screenshot, the switch, the scroll
// bars and everything else show only reds, dark greys and black; and the
// rules that turn the drawings' lines red reach no text (an outline would
// blur it), by the browser's computed style.
TEST(Navegador, EnRojoSoloRojosYNingunTextoConTrazo) {
  const std::string navegador = apoyo::buscar_chromium(), python = apoyo::en_path("python3");
  if (navegador.empty())
    GTEST_SKIP() << "no chromium on PATH (apt-get install chromium, or set GRAFICAR_CHROMIUM)";
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH (apt-get install python3)";
  apoyo::carpeta_temporal carpeta;
  apoyo::copiar_ejemplo();
  ASSERT_EQ(
      apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n15\n14\n12\n30\n1\n2027\n1\n1\n").estado,
      0);
  const apoyo::resultado g = apoyo::ejecutar_proceso(
      GRAFICAR_BIN, {"--salida", "pagina.html", "--campo", "30", "--campo", "60"}, "");
  ASSERT_EQ(g.estado, 0) << g.errores;
  const std::string revisar = std::string(EFEMERIDES_FUENTES) + "/tests/comun/revisar_rojo.py";
  const fs::path d = carpeta.ruta();
  ASSERT_EQ(chromium(navegador, d / "perfil1",
                     {"--screenshot=" + (d / "rojo.png").string(),
                      "file://" + (d / "pagina.html").string() + "#rojo"})
                .estado,
            0);
  const apoyo::resultado captura =
      apoyo::ejecutar_proceso(python, {revisar, "--captura", "rojo.png"}, "");
  ASSERT_EQ(captura.estado, 0) << captura.pantalla << captura.errores;
  EXPECT_EQ(valores(captura.pantalla)["ajenos"], "0") << captura.pantalla;

  ASSERT_EQ(
      apoyo::ejecutar_proceso(python, {revisar, "--preparar", "pagina.html", "medir.html"}, "")
          .estado,
      0);
  const apoyo::resultado dom = chromium(navegador, d / "perfil2",
                                        {"--virtual-time-budget=10000", "--dump-dom",
                                         "file://" + (d / "medir.html").string() + "#rojo"});
  ASSERT_EQ(dom.estado, 0);
  apoyo::escribir_bytes("medidas.html", dom.pantalla);
  const apoyo::resultado r = apoyo::ejecutar_proceso(python, {revisar, "medidas.html"}, "");
  ASSERT_EQ(r.estado, 0) << r.pantalla << r.errores;
  std::map<std::string, std::string> v = valores(r.pantalla);
  EXPECT_EQ(v["clase"], "rojo");
  EXPECT_GT(std::stoi(v["textos"]), 100) << r.pantalla;
  EXPECT_EQ(v["textos_con_trazo"], "0") << r.pantalla;
}

}  // namespace

#endif
