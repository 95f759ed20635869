// Precession of equatorial coordinates from J2000 to the mean equinox of date.
#pragma once

#include "observador/vectores.h"

// The rotation that takes a vector referred to the mean equator and equinox
// of J2000 to the mean equator and equinox of the Julian day `dia_juliano_tt`
// (IAU 1976 angles zeta, z, theta; Meeus, Astronomical Algorithms, 21.2).
// No nutation: the equinox is the mean one.
matriz3 matriz_precesion(double dia_juliano_tt);
