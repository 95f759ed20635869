// The Moon seen from the site: where it stands, how much of it is lit.
#pragma once

#include <vector>

#include "cielo/horizonte.h"
#include "cielo/vectores.h"

namespace cielo {

// The Moon's geocentric vector, equatorial J2000 (GCRS), AU, at the Julian
// day `dia_juliano_tt` (ERFA's eraMoon98: Meeus's abridged ELP, within 10"
// in direction over 1950-2050 and a few more outside).
vector3 luna_geocentrica(double dia_juliano_tt);

// The lit fraction of a body's disc, 0 to 1, from its geocentric vector
// and the Sun's (any frame, AU): (1 + cos i) / 2, i the angle Sun-body-Earth.
double fraccion_iluminada(const vector3& cuerpo, const vector3& sol);

struct luna_vista {
  double altura = 0;     // topocentric, geometric (no refraction), degrees
  double iluminada = 0;  // fraction of the disc, 0 to 1
  vector3 topocentrica;  // AU, equatorial of date, apparent
};

// The Moon at instant `i` (its Sun computed).
luna_vista luna_en(const instante_del_cielo& i);
// The same with its geocentric vector given.
luna_vista luna_en(const instante_del_cielo& i, const vector3& geocentrica);

// The Moon's centre below this geometric topocentric altitude is below the
// horizon: 34' of refraction and 16' of semidiameter, as almanacs take the
// Moon's upper limb at rising and setting; degrees.
inline constexpr double horizonte_luna = -50.0 / 60;

}  // namespace cielo
