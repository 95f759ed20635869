#include "dibujo/colocacion.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "sesion/texto.h"

namespace dibujo {

namespace {

// The glyph box of a sans-serif font, in em: the mean width of a character
// (an upper bound for Latin text, digits and signs in the common fonts),
// the ascent above the baseline and the descent below it.
constexpr double ancho_por_caracter = 0.68;
constexpr double ascenso = 0.95, descenso = 0.3;
constexpr double holgura_px = 1;      // kept free around each text
constexpr double lado_celda_px = 24;  // of the obstacles' cells

bool dentro(const caja& a, const caja& marco) {
  return a.x0 >= marco.x0 && a.x1 <= marco.x1 && a.y0 >= marco.y0 && a.y1 <= marco.y1;
}

}  // namespace

bool se_solapan(const caja& a, const caja& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

caja caja_de_texto(const std::string& texto, double tamaño, const sitio_texto& sitio) {
  const double ancho = double(sesion::caracteres_utf8(texto)) * ancho_por_caracter * tamaño;
  const std::string_view a = sitio.ancla;
  const double x0 = a == "middle" ? sitio.x - ancho / 2 : a == "end" ? sitio.x - ancho : sitio.x;
  return {x0 - holgura_px, sitio.y - ascenso * tamaño - holgura_px, x0 + ancho + holgura_px,
          sitio.y + descenso * tamaño + holgura_px};
}

colocacion::colocacion(double ancho, double alto)
    : marco{0, 0, ancho, alto},
      ancho_(ancho),
      alto_(alto),
      columnas_(std::size_t(std::ceil(ancho / lado_celda_px)) + 1),
      filas_(std::size_t(std::ceil(alto / lado_celda_px)) + 1),
      celdas_(columnas_ * filas_) {}

void colocacion::celdas_de(const caja& c, std::size_t& c0, std::size_t& c1, std::size_t& f0,
                           std::size_t& f1) const {
  auto celda = [](double v, double limite, std::size_t n) {
    return std::size_t(std::clamp(v, 0.0, limite) / lado_celda_px) < n
               ? std::size_t(std::clamp(v, 0.0, limite) / lado_celda_px)
               : n - 1;
  };
  c0 = celda(c.x0, ancho_, columnas_), c1 = celda(c.x1, ancho_, columnas_);
  f0 = celda(c.y0, alto_, filas_), f1 = celda(c.y1, alto_, filas_);
}

void colocacion::agregar_obstaculo(const caja& c) {
  if (c.x1 < 0 || c.y1 < 0 || c.x0 > ancho_ || c.y0 > alto_) return;
  std::size_t c0, c1, f0, f1;
  celdas_de(c, c0, c1, f0, f1);
  obstaculos_.push_back(c);
  for (std::size_t f = f0; f <= f1; ++f)
    for (std::size_t k = c0; k <= c1; ++k)
      celdas_[f * columnas_ + k].push_back(obstaculos_.size() - 1);
}

bool colocacion::libre_de_obstaculos(const caja& c) const {
  std::size_t c0, c1, f0, f1;
  celdas_de(c, c0, c1, f0, f1);
  for (std::size_t f = f0; f <= f1; ++f)
    for (std::size_t k = c0; k <= c1; ++k)
      for (std::size_t i : celdas_[f * columnas_ + k])
        if (se_solapan(c, obstaculos_[i])) return false;
  return true;
}

bool colocacion::colocar(const texto_a_colocar& t) {
  for (const sitio_texto& s : t.sitios) {
    const caja c = caja_de_texto(t.texto, t.tamaño, s);
    bool libre = dentro(c, marco) && (!t.evitar_obstaculos || libre_de_obstaculos(c));
    for (std::size_t i = 0; libre && i < puestos.size(); ++i)
      libre = !se_solapan(c, puestos[i].borde);
    if (libre) {
      puestos.push_back({t.texto, t.clase, t.tamaño, s, c});
      return true;
    }
  }
  return false;
}

}  // namespace dibujo
