// The season's page laid out by headless Chromium (Debian's chromium
// package): every calendar's texts (hours and dates) read back from the
// browser's layout, none overlapping another and none outside its calendar,
// for a span of one night, of weeks and of a year. The layout is checked by
// revisar_temporada.py. The red night theme comes from the address's #rojo
// and stays for the next visit. The browser is GRAFICAR_CHROMIUM when set, else
// chromium on PATH; without it (or without python3) the test is skipped.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

TEST(NavegadorTemporada, LosRotulosNoSeSolapanNiSalenDelCalendario) {
  const std::string chromium = apoyo::buscar_chromium(), python = apoyo::en_path("python3");
  if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH (apt-get install chromium)";
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH";
  apoyo::carpeta_temporal carpeta;
  apoyo::copiar_ejemplo();
  const std::string revisar =
      std::string(EFEMERIDES_FUENTES) + "/tests/observador/revisar_temporada.py";
  for (const char* noches : {"1", "45", "365"}) {
    const apoyo::resultado v =
        apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                                {"--lugar", "40.4,-3.7", "--desde", "2027-01-01", "--noches",
                                 noches, "--csv", "--pagina", "temporada.html"},
                                "");
    ASSERT_EQ(v.estado, 0) << v.errores;
    ASSERT_EQ(
        apoyo::ejecutar_proceso(python, {revisar, "--preparar", "temporada.html", "medir.html"}, "")
            .estado,
        0);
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
      if (que == "calendarios" || que == "textos" || que == "solapes" || que == "fuera")
        s >> cuentas[que];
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
  apoyo::copiar_ejemplo();
  const apoyo::resultado v = apoyo::ejecutar_proceso(
      VISIBILIDAD_BIN,
      {"--lugar", "40.4,-3.7", "--desde", "2027-01-01", "--csv", "--pagina", "temporada.html"}, "");
  ASSERT_EQ(v.estado, 0) << v.errores;
  const std::string url = "file://" + (carpeta.ruta() / "temporada.html").string();
  auto dom = [&](const std::string& perfil, const std::string& direccion) {
    std::vector<std::string> o = apoyo::opciones_chromium(carpeta.ruta() / perfil);
    o.insert(o.end(), {"--allow-file-access-from-files", "--virtual-time-budget=10000",
                       "--dump-dom", direccion});
    const apoyo::resultado r = apoyo::ejecutar_proceso(chromium, o, "");
    EXPECT_EQ(r.estado, 0);
    return r.pantalla;
  };
  std::smatch m;
  const std::string primera = dom("perfil1", url);
  ASSERT_TRUE(std::regex_search(primera, m, std::regex("<html[^>]*>")));
  EXPECT_EQ(m[0].str().find("rojo"), std::string::npos);  // a first visit, plain
  // The page from an address with #rojo, then, in the same browser, the page
  // without it: red from the address, then remembered. One browser, so what
  // is remembered need not reach the profile's files before it is read.
  apoyo::escribir_bytes(
      "recordar.html",
      "<!DOCTYPE html><html><body><pre id=\"r\"></pre><script>\n"
      "function clase(f) { return f.contentDocument.documentElement.className || '-'; }\n"
      "const a = document.createElement('iframe'); a.src = 'temporada.html#rojo';\n"
      "a.onload = () => { const b = document.createElement('iframe'); b.src = 'temporada.html';\n"
      "  b.onload = () => { document.getElementById('r').textContent =\n"
      "    'clases ' + clase(a) + ' ' + clase(b) + ' fin'; };\n"
      "  document.body.appendChild(b); };\n"
      "document.body.appendChild(a);\n"
      "</script></body></html>\n");
  const std::string recordada =
      dom("perfil2", "file://" + (carpeta.ruta() / "recordar.html").string());
  EXPECT_NE(recordada.find("clases rojo rojo fin"), std::string::npos) << recordada.substr(0, 400);

  // Red, the switch and the scroll bars too: no pixel of the screenshot is
  // of another colour than a red, a dark grey or black (revisar_rojo.py).
  const std::string python = apoyo::en_path("python3");
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH";
  std::vector<std::string> o = apoyo::opciones_chromium(carpeta.ruta() / "perfil3");
  o.insert(o.end(), {"--screenshot=" + (carpeta.ruta() / "rojo.png").string(), url + "#rojo"});
  ASSERT_EQ(apoyo::ejecutar_proceso(chromium, o, "").estado, 0);
  const apoyo::resultado captura = apoyo::ejecutar_proceso(
      python,
      {std::string(EFEMERIDES_FUENTES) + "/tests/comun/revisar_rojo.py", "--captura", "rojo.png"},
      "");
  ASSERT_EQ(captura.estado, 0) << captura.errores;
  EXPECT_NE(captura.pantalla.find("\najenos 0\n"), std::string::npos) << captura.pantalla;
}

}  // namespace
