// A comet's astrometric place seen from the Earth's centre.
#pragma once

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

}  // namespace cielo
