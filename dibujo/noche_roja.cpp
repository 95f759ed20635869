#include "dibujo/noche_roja.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace dibujo {

// The script avoids '<' and '&', so that the page stays well-formed XML.
const std::string_view interruptor_noche_roja =
    "<label class=\"noche\"><input type=\"checkbox\" id=\"noche\"/> Visi\u00f3n nocturna "
    "(rojo)</label>\n"
    "<script>\n"
    "(function () {\n"
    "  var c = document.getElementById(\"noche\"), clave = \"efemerides-rojo\";\n"
    "  function poner(rojo) { c.checked = rojo; "
    "document.documentElement.classList.toggle(\"rojo\", rojo); }\n"
    "  var guardado = null;\n"
    "  try { guardado = localStorage.getItem(clave); } catch (e) {}\n"
    "  function guardar() { try { localStorage.setItem(clave, c.checked ? \"1\" : \"0\"); } catch "
    "(e) {} }\n"
    "  function desde_la_direccion() { if (location.hash === \"#rojo\") { poner(true); guardar(); "
    "} }\n"
    "  poner(guardado === \"1\");\n"
    "  desde_la_direccion();\n"
    "  addEventListener(\"hashchange\", desde_la_direccion);\n"
    "  c.addEventListener(\"change\", function () {\n"
    "    poner(c.checked);\n"
    "    guardar();\n"
    "    if (!c.checked) if (location.hash === \"#rojo\") history.replaceState(null, \"\", "
    "location.pathname);\n"
    "  });\n"
    "})();\n"
    "</script>\n";

// The tick is an inline SVG image, percent-encoded so that the page stays
// well-formed XML.
const std::string_view estilo_noche_roja =
    "@media screen{"
    "html.rojo{scrollbar-color:#800 #000}"
    "html.rojo label.noche input{appearance:none;-webkit-appearance:none;width:13px;height:13px;"
    "margin:0 .3em 0 0;vertical-align:-2px;border:1px solid #d22;border-radius:2px;"
    "background:#000}"
    "html.rojo label.noche input:checked{background:#000 url(\"data:image/svg+xml,"
    "%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 12 12'%3E%3Cpath d='M2.5 6.5l2.5 "
    "2.5 4.5-6' fill='none' stroke='%23d22' stroke-width='2'/%3E%3C/svg%3E\") center/100% "
    "no-repeat}"
    "html.rojo label.noche input:focus-visible{outline:1px solid #d22;outline-offset:1px}}";

}  // namespace dibujo

namespace dibujo {

namespace {

int cifra_hexadecimal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The luma (0 to 1) of "#rgb" or "#rrggbb", or a negative value for any
// other text.
double luma(std::string_view color) {
  if (color.empty() || color[0] != '#' || (color.size() != 4 && color.size() != 7)) return -1;
  const bool corto = color.size() == 4;
  double canal[3];
  for (int k = 0; k < 3; ++k) {
    const int a = cifra_hexadecimal(color[1 + (corto ? k : 2 * k)]);
    const int b = corto ? a : cifra_hexadecimal(color[2 + 2 * k]);
    if (a < 0 || b < 0) return -1;
    canal[k] = (a * 16 + b) / 255.0;
  }
  return 0.2126 * canal[0] + 0.7152 * canal[1] + 0.0722 * canal[2];
}

std::string rojo_de(double luma) {
  static constexpr char cifras[] = "0123456789abcdef";
  const int r = std::clamp(int(std::lround(luma * 255)), 0, 255);
  return std::string("#") + cifras[r / 16] + cifras[r % 16] + "0000";
}

}  // namespace

std::string en_rojo(std::string_view svg, bool fondo_claro) {
  std::string s;
  s.reserve(svg.size() + 64);
  std::size_t i = 0;
  // The root's fill, for the texts that paint with the inherited black.
  if (const std::size_t raiz = svg.find("<svg "); raiz != std::string_view::npos) {
    s.append(svg.substr(0, raiz + 5));
    s += "data-rojo=\"1\" style=\"background:#000\" fill=\"" + rojo_de(fondo_claro ? 1 : 0) + "\" ";
    i = raiz + 5;
  }
  // The next place of each attribute, searched again only once passed.
  constexpr std::string_view atributos[] = {" fill=\"", " stroke=\""};
  std::size_t siguiente[2] = {svg.find(atributos[0], i), svg.find(atributos[1], i)};
  for (;;) {
    std::size_t valor = std::string_view::npos;
    for (int k = 0; k < 2; ++k) {
      if (siguiente[k] != std::string_view::npos && siguiente[k] < i)
        siguiente[k] = svg.find(atributos[k], i);
      if (siguiente[k] != std::string_view::npos)
        valor = std::min(valor, siguiente[k] + atributos[k].size());
    }
    if (valor == std::string_view::npos) break;
    const std::size_t fin = svg.find('"', valor);
    if (fin == std::string_view::npos) break;
    s.append(svg.substr(i, valor - i));
    const std::string_view color = svg.substr(valor, fin - valor);
    const double l = luma(color);
    s += l < 0 ? std::string(color) : rojo_de(fondo_claro ? 1 - l : l);
    i = fin;
  }
  s.append(svg.substr(std::min(i, svg.size())));
  return s;
}

}  // namespace dibujo
