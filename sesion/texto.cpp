#include "sesion/texto.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sesion {

std::string recortar(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

std::string citado(std::string_view t, std::string_view resto) {
  // Appended piece by piece: g++ 12 at -O3 sees a false overlap in
  // "'" + std::string.
  std::string s = "'";
  s.append(t).append("'").append(resto);
  return s;
}

std::string campo_csv(std::string_view t) {
  if (t.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(t);
  std::string q = "\"";
  for (char c : t) {
    q += c;
    if (c == '"') q += '"';
  }
  return q + "\"";
}

bool leer_numero_estricto(std::string_view t, double& v) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
}

bool leer_entero_estricto(std::string_view t, long long& v) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::string escapar_html(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
    }
  return s;
}

// The script avoids '<' and '&', so that the page stays well-formed XML.
const std::string_view interruptor_noche_roja =
    "<label class=\"noche\"><input type=\"checkbox\" id=\"noche\"/> Visi\u00f3n nocturna (rojo)</label>\n"
    "<script>\n"
    "(function () {\n"
    "  var c = document.getElementById(\"noche\"), clave = \"efemerides-rojo\";\n"
    "  function poner(rojo) { c.checked = rojo; document.documentElement.classList.toggle(\"rojo\", rojo); }\n"
    "  var guardado = null;\n"
    "  try { guardado = localStorage.getItem(clave); } catch (e) {}\n"
    "  function guardar() { try { localStorage.setItem(clave, c.checked ? \"1\" : \"0\"); } catch (e) {} }\n"
    "  function desde_la_direccion() { if (location.hash === \"#rojo\") { poner(true); guardar(); } }\n"
    "  poner(guardado === \"1\");\n"
    "  desde_la_direccion();\n"
    "  addEventListener(\"hashchange\", desde_la_direccion);\n"
    "  c.addEventListener(\"change\", function () {\n"
    "    poner(c.checked);\n"
    "    guardar();\n"
    "    if (!c.checked) if (location.hash === \"#rojo\") history.replaceState(null, \"\", location.pathname);\n"
    "  });\n"
    "})();\n"
    "</script>\n";

}  // namespace sesion
