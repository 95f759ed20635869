// The angle between two places on the sphere.
#pragma once

#include "cielo/vectores.h"

namespace cielo {

// The angle between two places (right ascension and declination, or
// longitude and latitude, degrees), degrees in [0, 180], by the haversine
// form: exact for small separations; toward the antipode it loses digits,
// to some 2e-8 radian (4 milliarcseconds) there.
double separacion_grados(double ar1, double dec1, double ar2, double dec2);

// The same between two directions (vectors of one frame, any length, not
// zero).
double separacion_grados(const vector3& a, const vector3& b);

}  // namespace cielo
