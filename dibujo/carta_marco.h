// A finder chart's drawing, in SVG pixels: the frame of the sky between a
// title strip above and a legend strip below, and the step its lines of the
// sky are drawn through.
#pragma once

#include <algorithm>

#include "cielo/constantes.h"
#include "dibujo/colocacion.h"

namespace dibujo {

inline constexpr double ancho_carta = 760, alto_carta = 636;
inline constexpr double margen_carta = 8, franja_titulo_carta = 26, franja_leyenda_carta = 78;
inline constexpr caja marco_cielo{margen_carta, franja_titulo_carta, ancho_carta - margen_carta,
                                  alto_carta - franja_leyenda_carta};

inline bool en_marco(double x, double y) {
  return x >= marco_cielo.x0 && x <= marco_cielo.x1 && y >= marco_cielo.y0 && y <= marco_cielo.y1;
}

inline constexpr double minutos_por_grado = 60 / cielo::grados_por_hora;  // of time: 4

// Lines of the sky are drawn through points this close, or a 12th of the
// field's radius when that is less.
inline constexpr double paso_denso_grados = 2.5;
inline double paso_denso(double radio) { return std::clamp(radio / 12, 0.05, paso_denso_grados); }

}  // namespace dibujo
