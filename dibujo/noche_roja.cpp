#include "dibujo/noche_roja.h"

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

}  // namespace dibujo
