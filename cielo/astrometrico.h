// A comet's and a planet's astrometric place seen from the Earth's centre.
#pragma once

#include <optional>

#include "cielo/conicas.h"

namespace cielo {

// The geocentric astrometric direction (unit vector, equatorial J2000) and
// distance (AU) of the body on the conic `c` (about the Sun) at `jd` (TT):
// `lugar_del_cometa` (cielo/lugar_cometa.h): the Earth of eraEpv00, the
// light time to 1e-12 day, the Sun's motion over it, no
// aberration and no deflection (the frame of the MPC's and PyEphem's
// astrometric places).
struct lugar_geocentrico_j2000 {
  vector3 direccion{};
  double delta = 0;  // AU
};

lugar_geocentrico_j2000 lugar_astrometrico(const elementos_conica& c, double jd);

// The geocentric astrometric place of planet `n` (0 Mercury, 1 Venus, 3
// Mars ... 7 Neptune, as planeta_directo numbers them) at `jd` (TT), in the
// same frame: eraPlan94's planet at the time its light left, eraEpv00's
// Earth. None outside the theory's span (jd_desde_teoria, jd_hasta_teoria).
// Notes:
//  1. The accuracy is the theory's: a few arcseconds (eraPlan94's note 4),
//     well within 1' of PyEphem's astrometric places.
//  2. Seen from the Earth's centre: a site's parallax is at most 0.5' (Venus
//     at its nearest).
std::optional<lugar_geocentrico_j2000> lugar_de_planeta(int n, double jd);
// The same with the Earth's heliocentric place at `jd` given (AU,
// equatorial J2000: tierra_heliocentrica(jd).r), for many planets at one
// instant.
std::optional<lugar_geocentrico_j2000> lugar_de_planeta(int n, double jd, const vector3& tierra);

}  // namespace cielo
