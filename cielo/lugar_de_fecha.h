// From the mean equator and equinox of J2000 to the true equator and
// equinox of date, and the annual aberration: the places of date a
// telescope's circles and the horizon are referred to.
#pragma once

#include "cielo/vectores.h"

namespace cielo {

// The rotation from the mean equator and equinox of J2000 to the true
// equator and equinox of the Julian day `dia_juliano_tt`: the IAU 1976
// precession and the IAU 1980 nutation (ERFA's eraPnm80).
matriz3 matriz_precesion_nutacion(double dia_juliano_tt);

// The Earth's motion that makes the annual aberration.
struct movimiento_tierra {
  vector3 velocidad;           // barycentric velocity / c, equatorial J2000
  double inverso_lorentz = 1;  // sqrt(1 - v^2 / c^2)
  double distancia_sol = 1;    // Sun-Earth, AU
};

// The Earth's motion at the Julian day `dia_juliano_tt` (ERFA's eraEpv00,
// within 5 km/day of the velocity).
movimiento_tierra movimiento_de_la_tierra(double dia_juliano_tt);

// The vector `v` (any length, of any frame) turned to where the annual
// aberration shows it, its length kept. `velocidad` must be referred to
// the same frame as `v` (ERFA's eraAb, which adds the Sun's light
// deflection; the diurnal aberration, under 0.32", is left out).
vector3 con_aberracion(const vector3& v, const vector3& velocidad, const movimiento_tierra& m);

}  // namespace cielo
