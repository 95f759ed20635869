// The season's page laid out by headless Chromium (Debian's chromium
// package): every calendar's texts (hours and dates) read back from the
// browser's layout, none overlapping another and none outside its calendar,
// for a span of one night, of weeks and of a year. The layout is checked by
// revisar_temporada.py. The red night theme comes from the address's #rojo
// and stays for the next visit. The browser is GRAFICAR_CHROMIUM when set, else
// chromium on PATH; without it (or without python3) the test is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

namespace fs = std::filesystem;

TEST(NavegadorTemporada, LosRotulosNoSeSolapanNiSalenDelCalendario) {
  const std::string chromium = apoyo::buscar_chromium(), python = apoyo::en_path("python3");
  if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH (apt-get install chromium)";
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH";
  apoyo::carpeta_temporal carpeta;
  for (const auto& e : fs::directory_iterator(fs::path(EFEMERIDES_FUENTES) / "ejemplo"))
    if (e.path().extension() == ".txt") fs::copy_file(e.path(), e.path().filename());
  const std::string revisar = std::string(EFEMERIDES_FUENTES) + "/tests/observador/revisar_temporada.py";
  for (const char* noches : {"1", "45", "365"}) {
    const apoyo::resultado v = apoyo::ejecutar_proceso(
        VISIBILIDAD_BIN, {"--lugar", "40.4,-3.7", "--desde", "2027-01-01", "--noches", noches,
                          "--csv", "--pagina", "temporada.html"}, "");
    ASSERT_EQ(v.estado, 0) << v.errores;
    ASSERT_EQ(apoyo::ejecutar_proceso(python, {revisar, "--preparar", "temporada.html", "medir.html"}, "")
                  .estado, 0);
    std::vector<std::string> o = apoyo::opciones_chromium(carpeta.ruta() / "perfil");
    o.insert(o.end(), {"--virtual-time-budget=10000", "--dump-dom",
                       "file://" + (carpeta.ruta() / "medir.html").string()});
    const apoyo::resultado dom = apoyo::ejecutar_proceso(chromium, o, "");
    ASSERT_EQ(dom.estado, 0);
    apoyo::escribir_bytes("medidas.html", dom.pantalla);
    const apoyo::resultado r = apoyo::ejecutar_proceso(python, {revisar, "medidas.html"}, "");
    ASSERT_EQ(r.estado, 0) << r.pantalla << r.errores;
    std::map<std::string, long> cuentas;
    std::stringstream s(r.pantalla);
    for (std::string que; s >> que;)
      if (que == "calendarios" || que == "textos" || que == "solapes" || que == "fuera") s >> cuentas[que];
    EXPECT_GE(cuentas["calendarios"], 1) << noches;
    EXPECT_GT(cuentas["textos"], 6 * cuentas["calendarios"]) << noches;  // hours and dates
    EXPECT_EQ(cuentas["solapes"], 0) << noches << "\n" << r.pantalla;
    EXPECT_EQ(cuentas["fuera"], 0) << noches << "\n" << r.pantalla;
  }
}

TEST(NavegadorTemporada, TemaRojoDesdeLaDireccionYRecordado) {
  const std::string chromium = apoyo::buscar_chromium();
  if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH (apt-get install chromium)";
  apoyo::carpeta_temporal carpeta;
  for (const auto& e : fs::directory_iterator(fs::path(EFEMERIDES_FUENTES) / "ejemplo"))
    if (e.path().extension() == ".txt") fs::copy_file(e.path(), e.path().filename());
  const apoyo::resultado v = apoyo::ejecutar_proceso(
      VISIBILIDAD_BIN, {"--lugar", "40.4,-3.7", "--desde", "2027-01-01", "--csv", "--pagina", "temporada.html"}, "");
  ASSERT_EQ(v.estado, 0) << v.errores;
  const std::string url = "file://" + (carpeta.ruta() / "temporada.html").string();
  auto raiz = [&](const std::string& direccion) {
    std::vector<std::string> o = apoyo::opciones_chromium(carpeta.ruta() / "perfil");
    o.insert(o.end(), {"--dump-dom", direccion});
    const apoyo::resultado dom = apoyo::ejecutar_proceso(chromium, o, "");
    EXPECT_EQ(dom.estado, 0);
    std::smatch m;
    return std::regex_search(dom.pantalla, m, std::regex("<html[^>]*>")) ? m[0].str() : "";
  };
  EXPECT_EQ(raiz(url).find("rojo"), std::string::npos);  // a first visit, plain
  EXPECT_NE(raiz(url + "#rojo").find("class=\"rojo\""), std::string::npos);
  EXPECT_NE(raiz(url).find("class=\"rojo\""), std::string::npos);  // remembered
}

}  // namespace
