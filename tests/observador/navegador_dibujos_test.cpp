// visibilidad's standalone drawings opened alone in a frame 400 px wide (a
// phone's) by headless Chromium (Debian's chromium package): the finder
// chart with two eyepiece fields, the horizon view, and both in red, each
// shown whole within the 400 px (it scales to its window), no text reaching
// out of the frame or the drawing, and no text over another, as the
// browser lays them out (revisar_dibujos.py). The browser is
// GRAFICAR_CHROMIUM when set, else chromium on PATH; without it (or without
// python3) the test is skipped.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

TEST(NavegadorDibujos, EnteroA400PixelesSinTextosSolapados) {
  const std::string chromium = apoyo::buscar_chromium(), python = apoyo::en_path("python3");
  if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH (apt-get install chromium)";
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH";
  apoyo::carpeta_temporal carpeta;
  apoyo::copiar_ejemplo();
  // The night of 2027 January 21 over Madrid: 82P/Gehrels beside the full
  // Moon, Mars, Jupiter and Uranus up.
  const std::vector<std::string> comunes = {
      "--lugar", "40.4,-3.7,650", "--desde", "2027-01-21", "--cometa", "82P",
      "--hora",  "00:00",         "--campo", "30",         "--campo",  "60"};
  for (const bool rojo : {false, true}) {
    std::vector<std::string> a = comunes;
    const std::string sufijo = rojo ? "-rojo" : "";
    a.insert(a.end(),
             {"--carta", "carta" + sufijo + ".svg", "--horizonte", "horizonte" + sufijo + ".svg"});
    if (rojo) a.push_back("--rojo");
    const apoyo::resultado v = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, a, "");
    ASSERT_EQ(v.estado, 0) << v.errores;
  }
  const std::string revisar =
      std::string(EFEMERIDES_FUENTES) + "/tests/observador/revisar_dibujos.py";
  std::vector<std::string> doms = {revisar};
  for (const char* dibujo : {"carta", "horizonte", "carta-rojo", "horizonte-rojo"}) {
    const std::string pagina = std::string(dibujo) + "-medir.html";
    ASSERT_EQ(apoyo::ejecutar_proceso(
                  python, {revisar, "--preparar", std::string(dibujo) + ".svg", pagina}, "")
                  .estado,
              0);
    std::vector<std::string> o = apoyo::opciones_chromium(carpeta.ruta() / "perfil");
    o.insert(o.end(), {"--allow-file-access-from-files", "--virtual-time-budget=10000",
                       "--dump-dom", "file://" + (carpeta.ruta() / pagina).string()});
    const apoyo::resultado dom = apoyo::ejecutar_proceso(chromium, o, "");
    ASSERT_EQ(dom.estado, 0);
    doms.push_back(std::string(dibujo) + "-dom.html");
    apoyo::escribir_bytes(doms.back(), dom.pantalla);
  }
  const apoyo::resultado r = apoyo::ejecutar_proceso(python, doms, "");
  ASSERT_EQ(r.estado, 0) << r.pantalla << r.errores;
  std::stringstream s(r.pantalla);
  std::size_t dibujos = 0;
  for (std::string l; std::getline(s, l);) {
    std::stringstream c(l);
    std::string que;
    double ancho;
    int textos, fuera, solapes;
    if (!(c >> que) || que != "dibujo") continue;
    c >> ancho >> textos >> fuera >> solapes;
    SCOPED_TRACE(dibujos);
    ++dibujos;
    EXPECT_LE(ancho, 400.5) << "the whole drawing within the frame";
    EXPECT_GE(ancho, 399) << "and as wide as it";
    EXPECT_GT(textos, 20);
    EXPECT_EQ(fuera, 0) << r.pantalla;
    EXPECT_EQ(solapes, 0) << r.pantalla;
  }
  EXPECT_EQ(dibujos, 4u);
}

}  // namespace
