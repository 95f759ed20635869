// The planets as the drawings show them: their Spanish names and their
// astrometric J2000 places at one instant.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cielo/vectores.h"

namespace dibujo {

struct planeta_dibujado {
  std::string_view nombre;               // UTF-8: "Júpiter"
  double ar_grados = 0, dec_grados = 0;  // geocentric astrometric J2000
  cielo::vector3 d;                      // the same place, a unit vector
};

inline constexpr int planetas_dibujados = 7;  // Mercury ... Neptune, the Earth left out

// Planet `k` (0 Mercury, 1 Venus, 2 Mars ... 6 Neptune) at `jd` (TT; a time
// in UT is off by Delta T, some 70 s, or 0.1" of Mars's motion), as cielo's
// lugar_de_planeta gives it; none outside its theory's span.
std::optional<planeta_dibujado> planeta_en(int k, double jd);

// The direction of planet `k` at `jd` without the light time (off by its
// motion in that time: 0.4' for Neptune at most), for a search that then
// takes planeta_en; none outside the theory's span.
std::optional<cielo::vector3> direccion_sin_luz(int k, double jd);

// The seven at `jd`, Mercury first; none outside the theory's span.
std::vector<planeta_dibujado> planetas_en(double jd);

// An upper bound of planet `k`'s motion on the sky seen from the Earth,
// degrees a day (Mercury's fastest some 2.2, Neptune's 0.04, each with a
// margin).
double movimiento_maximo_grados_dia(int k);

}  // namespace dibujo
