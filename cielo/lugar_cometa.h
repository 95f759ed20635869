// A comet's place for the companions: its heliocentric state on its conic,
// the Earth of eraEpv00 and the light time, giving the astrometric J2000
// place (what the tables and charts show) and the vectors from which the
// apparent place of date is made.
#pragma once

#include "astro/elementos.h"
#include "cielo/conicas.h"
#include "cielo/lugar_de_fecha.h"

namespace cielo {

// The conic of a comet's catalogue elements (its inclination as the
// catalogue holds it, single precision).
elementos_conica conica_de(const astro::elementos_cometa& c);

// True when the conic can be placed: q > 0, e >= 0, every value finite
// (e above 10 and q below 0.001 AU included).
bool conica_valida(const elementos_conica& c);

struct lugar_cometa {
  vector3 astrometrico;   // geocentric, J2000 (BCRS axes), AU: light time, no aberration
  vector3 heliocentrico;  // the comet when its light left it, equatorial J2000, AU
  vector3 velocidad;      // its heliocentric velocity then, equatorial J2000, AU/day
  double delta = 0;       // Earth-comet, AU (the light's path)
  double r = 0;           // Sun-comet then, AU
};

// The light time's convergence, days.
inline constexpr double tolerancia_tiempo_luz = 1e-12;

// The comet on the conic `c` (the MPC's heliocentric elements, ecliptic and
// equinox J2000) seen from the Earth's centre at `dia_juliano_tt`, the Earth
// being `tierra` at that instant. Notes:
//  1. The comet's barycentric place at t - tau less the Earth's at t, with
//     the light time tau iterated until it moves by less than
//     `tolerancia_tiempo_luz` (three or four passes; at most 20); the Sun's
//     barycentric motion over tau is taken at its velocity.
//  2. Any conic (cielo/conicas); `c` must satisfy conica_valida.
lugar_cometa lugar_del_cometa(const elementos_conica& c, double dia_juliano_tt,
                              const movimiento_tierra& tierra);

// The direction of `astrometrico` seen from `observador` (the site's vector
// from the Earth's centre, J2000 axes, AU; zero for the Earth's centre) as
// it appears there: the Sun's deflection, then the annual aberration, both
// in J2000 axes, the length kept. Rotated by the precession and nutation
// it is the apparent place of date (eraAtci13's chain, less its diurnal
// aberration).
vector3 aparente_j2000(const lugar_cometa& l, const vector3& observador,
                       const movimiento_tierra& tierra);

}  // namespace cielo
