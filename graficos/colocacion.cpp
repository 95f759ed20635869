#include "graficos/colocacion.h"

#include <string_view>

namespace {

// The glyph box of a sans-serif font, in em: the mean width of a character
// (an upper bound for Latin text, digits and signs in the common fonts),
// the ascent above the baseline and the descent below it.
constexpr double ancho_por_caracter = 0.68;
constexpr double ascenso = 0.95, descenso = 0.3;
constexpr double holgura_px = 1;  // kept free around each text

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so "ñ", two bytes long, is
// one character.
std::size_t caracteres_utf8(std::string_view t) {
  std::size_t n = 0;
  for (unsigned char c : t) n += (c & 0xC0) != 0x80;
  return n;
}

bool dentro(const caja& a, const caja& marco) {
  return a.x0 >= marco.x0 && a.x1 <= marco.x1 && a.y0 >= marco.y0 && a.y1 <= marco.y1;
}

}  // namespace

// The comparisons are strict: boxes that merely share an edge do not overlap.
bool se_solapan(const caja& a, const caja& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// For "10" at size 10, "middle" at (100, 50), the width is 2 * 0.68 * 10 = 13.6 and the padded box
// spans 92.2 to 107.8 across and 39.5 to 54 down.
caja caja_de_texto(const std::string& texto, double tamaño, const sitio_texto& sitio) {
  const double ancho = double(caracteres_utf8(texto)) * ancho_por_caracter * tamaño;
  const std::string_view a = sitio.ancla;
  const double x0 = a == "middle" ? sitio.x - ancho / 2 : a == "end" ? sitio.x - ancho : sitio.x;
  return {x0 - holgura_px, sitio.y - ascenso * tamaño - holgura_px, x0 + ancho + holgura_px,
          sitio.y + descenso * tamaño + holgura_px};
}

bool colocacion::colocar(const texto_a_colocar& t) {
  for (const sitio_texto& s : t.sitios) {
    const caja c = caja_de_texto(t.texto, t.tamaño, s);
    bool libre = dentro(c, marco);
    for (std::size_t i = 0; libre && t.evitar_obstaculos && i < obstaculos.size(); ++i)
      libre = !se_solapan(c, obstaculos[i]);
    for (std::size_t i = 0; libre && i < puestos.size(); ++i) libre = !se_solapan(c, puestos[i].borde);
    if (libre) {
      puestos.push_back({t.texto, t.clase, t.tamaño, s, c});
      return true;
    }
  }
  return false;
}
