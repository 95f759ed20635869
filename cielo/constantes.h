// Constants of the sky from a site and of the charts: units, epochs and the
// Earth's shape. This room works with the full double-precision pi; the
// ephemeris run keeps its own (`pi_calculo`, astro/constantes.h).
#pragma once

#include <cmath>

#include "astro/constantes.h"

namespace cielo {

// Radians per degree and degrees per radian, with the full pi.
inline constexpr double radianes_por_grado_completo = astro::pi_completo / 180;
inline constexpr double grados_por_radian_completo = 180 / astro::pi_completo;

// An angle in degrees as radians, and in radians as degrees (divided by
// `radianes_por_grado_completo`, which rounds unlike a product by
// `grados_por_radian_completo`: the charts take this one).
constexpr double en_radianes(double grados) { return grados * radianes_por_grado_completo; }
constexpr double en_grados(double radianes) { return radianes / radianes_por_grado_completo; }

// An angle in degrees reduced to [0, 360).
inline double en_360(double grados) {
  const double g = std::fmod(grados, 360.0);
  return g < 0 ? g + 360 : g;
}

inline constexpr double grados_por_hora = 15;  // of right ascension
inline constexpr double segundos_por_dia = 86400;
inline constexpr double minutos_por_dia = 1440;
inline constexpr double dias_por_siglo = 36525;         // Julian century
inline constexpr double dia_juliano_j2000 = 2451545.0;  // 2000 January 1.5 TT

// IAU 1976 figure of the Earth (Meeus, Astronomical Algorithms, ch. 11).
inline constexpr double radio_ecuatorial_km = 6378.14;
inline constexpr double achatamiento_b_sobre_a = 0.99664719;  // polar / equatorial radius
inline constexpr double unidad_astronomica_km = 149597870.7;  // IAU 2012
inline constexpr double radio_ecuatorial_ua = radio_ecuatorial_km / unidad_astronomica_km;

}  // namespace cielo
