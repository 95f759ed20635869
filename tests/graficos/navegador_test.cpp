// The page of a real run over the sample catalogue rendered by headless
// Chromium (Debian's chromium package): the dumped DOM must hold one sky
// chart and one light curve per comet with listed lines, each track with a
// point for every listed line, every SVG well formed, and the screenshot
// must not be blank. Read back from the browser's layout: no two texts of a
// finder chart overlap, and every star stands where the chart's projection
// puts its catalogue place. The DOM, the layout and the screenshot are
// checked by revisar_pagina.py with Python's own XML, JSON and zlib modules.
//
// The browser is GRAFICAR_CHROMIUM when set, else chromium on PATH; without
// it (or without python3) the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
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

// The listed lines of each comet of the last run of a log, in order: a
// table line starts with a packed date "dddd.dddd ".
std::vector<std::size_t> lineas_por_cometa(const std::string& registro) {
  const std::regex linea_tabla("^[0-9]{4}\\.[0-9]{4} ");
  std::vector<std::size_t> cuentas;
  std::stringstream s(registro.substr(registro.rfind("EFEMERIDES ECUATORIALES EQUIN. 2000,0")));
  for (std::string l; std::getline(s, l);) {
    if (l.rfind("EFEMERIDES ECUATORIALES DEL COMETA ", 0) == 0) cuentas.push_back(0);
    else if (std::regex_search(l, linea_tabla)) ++cuentas.back();
  }
  std::erase(cuentas, 0);
  return cuentas;
}

TEST(Navegador, PaginaDeUnaCorridaDelEjemplo) {
  const std::string chromium = apoyo::buscar_chromium(), python = apoyo::en_path("python3");
  if (chromium.empty())
    GTEST_SKIP() << "no chromium on PATH (apt-get install chromium, or set GRAFICAR_CHROMIUM)";
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH (apt-get install python3)";

  apoyo::carpeta_temporal carpeta;
  for (const auto& e : fs::directory_iterator(fs::path(EFEMERIDES_FUENTES) / "ejemplo"))
    if (e.path().extension() == ".txt") fs::copy_file(e.path(), e.path().filename());
  // Menu 4, a key, limit 15, 14 comets, 12 dates 30 days apart, whole sky, 2027 1 1.
  const apoyo::resultado corrida =
      apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n15\n14\n12\n30\n1\n2027\n1\n1\n");
  ASSERT_EQ(corrida.estado, 0) << corrida.errores;
  const std::vector<std::size_t> esperadas = lineas_por_cometa(apoyo::leer_bytes("EFC2000.DAT"));
  ASSERT_GE(esperadas.size(), 2u);

  const apoyo::resultado g = apoyo::ejecutar_proceso(GRAFICAR_BIN, {"--salida", "pagina.html"}, "");
  ASSERT_EQ(g.estado, 0) << g.errores;
  EXPECT_EQ(g.errores, "graficar: corrida 1 de 'EFC2000.DAT': la p\u00e1gina en 'pagina.html' (" +
                           std::to_string(esperadas.size()) + " cometas)\n");

  const std::string url = "file://" + (carpeta.ruta() / "pagina.html").string();
  std::vector<std::string> captura = apoyo::opciones_chromium(carpeta.ruta() / "perfil1");
  captura.push_back("--screenshot=" + (carpeta.ruta() / "captura.png").string());
  captura.push_back(url);
  ASSERT_EQ(apoyo::ejecutar_proceso(chromium, captura, "").estado, 0);
  std::vector<std::string> volcado = apoyo::opciones_chromium(carpeta.ruta() / "perfil2");
  volcado.push_back("--dump-dom");
  volcado.push_back(url);
  const apoyo::resultado dom = apoyo::ejecutar_proceso(chromium, volcado, "");
  ASSERT_EQ(dom.estado, 0);
  apoyo::escribir_bytes("dom.html", dom.pantalla);

  const std::string revisar = std::string(EFEMERIDES_FUENTES) + "/tests/graficos/revisar_pagina.py";
  ASSERT_EQ(apoyo::ejecutar_proceso(python, {revisar, "--preparar", "pagina.html", "medir.html"}, "").estado, 0);
  std::vector<std::string> medida = apoyo::opciones_chromium(carpeta.ruta() / "perfil3");
  medida.push_back("--virtual-time-budget=10000");
  medida.push_back("--dump-dom");
  medida.push_back("file://" + (carpeta.ruta() / "medir.html").string());
  const apoyo::resultado medidas = apoyo::ejecutar_proceso(chromium, medida, "");
  ASSERT_EQ(medidas.estado, 0);
  apoyo::escribir_bytes("medidas.html", medidas.pantalla);

  const apoyo::resultado revision = apoyo::ejecutar_proceso(
      python, {revisar, "pagina.html", "dom.html", "captura.png", "medidas.html",
               std::string(EFEMERIDES_FUENTES) + "/datos/estrellas.txt"}, "");
  ASSERT_EQ(revision.estado, 0) << revision.pantalla << revision.errores;

  std::map<std::string, std::vector<std::size_t>> puntos;
  std::map<std::string, long> cuentas;
  double fraccion = 0;
  std::stringstream s(revision.pantalla);
  for (std::string que; s >> que;) {
    if (que == "svg") {
      std::string clase;
      std::size_t n;
      s >> clase >> n;
      puntos[clase].push_back(n);
    } else if (que == "solapes" || que == "estrellas" || que == "estrellas_fuera" ||
               que == "resumen_ordenado") {
      s >> cuentas[que];
    } else if (que == "captura") {
      int ancho, alto;
      s >> ancho >> alto >> fraccion;
      EXPECT_EQ(ancho, 1000);
      EXPECT_EQ(alto, 1600);
    }
  }
  // The comets come brightest first: their counts of lines, in any order.
  std::vector<std::size_t> en_orden = esperadas;
  std::sort(en_orden.begin(), en_orden.end());
  for (const char* clase : {"cielo", "luz", "distancias", "elongacion"}) {
    std::sort(puntos[clase].begin(), puntos[clase].end());
    EXPECT_EQ(puntos[clase], en_orden) << clase;
  }
  EXPECT_EQ(cuentas["resumen_ordenado"], 1);
  EXPECT_EQ(cuentas["solapes"], 0) << revision.pantalla;
  EXPECT_GT(cuentas["estrellas"], 100 * long(esperadas.size()));  // a few hundred a chart
  EXPECT_EQ(cuentas["estrellas_fuera"], 0) << revision.pantalla;
  // Text, tables, grids and tracks cover some percent of the view; a blank
  // page covers none.
  EXPECT_GT(fraccion, 0.02) << revision.pantalla;
}

}  // namespace

#endif
