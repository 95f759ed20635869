// From the mean equator and equinox of J2000 to the true equator and
// equinox of date, the Earth's place and motion, the Sun's light deflection
// and the annual aberration: the places of date a telescope's circles and
// the horizon are referred to.
#pragma once

#include <vector>

#include "cielo/vectores.h"

namespace cielo {

// The rotation from the GCRS (the axes of the J2000 places) to the true
// equator and equinox of the Julian day `dia_juliano_tt`: the frame bias,
// the IAU 2006 precession and the IAU 2000A nutation (ERFA's eraPnm06a).
matriz3 matriz_precesion_nutacion(double dia_juliano_tt);

// The Earth at one instant, equatorial J2000 (BCRS axes).
struct movimiento_tierra {
  vector3 velocidad;           // barycentric velocity / c
  double inverso_lorentz = 1;  // sqrt(1 - v^2 / c^2)
  double distancia_sol = 1;    // Sun-Earth, AU
  vector3 posicion;            // heliocentric, AU
  vector3 velocidad_sol;       // the Sun's barycentric velocity, AU/day
};

// The Earth at the Julian day `dia_juliano_tt` by ERFA's eraEpv00 (within
// 5 km/day of the velocity and 1e-7 AU of the place over 1900-2100; TT
// taken as TDB, within 2 ms).
movimiento_tierra movimiento_de_la_tierra(double dia_juliano_tt);

// The Earth tabulated at `paso_tabla_tierra` days over a span, shared
// read-only by every comet and thread of a command's run: eraEpv00 costs
// some 20 microseconds, and a night asks for the Earth at every comet's
// window.
struct tabla_tierra {
  double desde = 0;  // Julian day (TT) of the first node
  std::vector<movimiento_tierra> nodos;
};

// The Earth's heliocentric velocity at `m` (AU/day): its barycentric
// velocity less the Sun's.
vector3 velocidad_heliocentrica(const movimiento_tierra& m);

// The table's step, days. Cubic Hermite interpolation of the place from the
// nodes' places and velocities errs by about h^4 |r''''| / 384, with the
// Moon's monthly pull on the Earth (4.7e-5 AU at 0.23 rad/day) the largest
// fourth derivative, 1.3e-7 AU/day^4: 2e-11 AU at 0.5 day, 0.0004" seen from
// 0.01 AU. The velocity, for the aberration, is linear between the nodes
// (within 2e-9 of c: 0.0004" of aberration).
inline constexpr double paso_tabla_tierra = 0.5;

// The table from `desde` to `hasta` (TT), widened to whole steps.
tabla_tierra tabular_tierra(double desde, double hasta);

// The Earth at `dia_juliano_tt` from `tabla` when the table holds it, else
// (or with no table) by eraEpv00 itself.
movimiento_tierra tierra_en(const tabla_tierra* tabla, double dia_juliano_tt);

// The vector `v` (any length, of any frame) turned to where the annual
// aberration shows it, its length kept. `velocidad` must be referred to
// the same frame as `v` (ERFA's eraAb; the diurnal aberration, under
// 0.32", is left out).
vector3 con_aberracion(const vector3& v, const vector3& velocidad, const movimiento_tierra& m);

// The vector `p` (from the observer to a body, any length) turned by the
// Sun's deflection of the body's light (ERFA's eraLd, the body at a finite
// distance: 1.75" at the Sun's limb, 0.004" at 90 degrees from it), its
// length kept. `cuerpo` is the body's heliocentric vector and `observador`
// the observer's, all three in one frame (AU). Unchanged when the observer
// is at the Sun.
vector3 con_desviacion_solar(const vector3& p, const vector3& cuerpo, const vector3& observador);

}  // namespace cielo
