// How a comet moves on the sky and where its tail points.
#pragma once

#include "cielo/vectores.h"

namespace cielo {

// The position angle, degrees from north through east in [0, 360), of the
// direction `d` (a vector of the same frame, any length) at the place of
// direction `lugar`; north is the pole of that frame.
//
// 1. `d` may be the second place itself: its part along `lugar` has no
//    north or east, so this is the angle of that place seen from `lugar`.
// 2. At a pole, north and east are those of longitude 0.
double angulo_de_posicion(const vector3& lugar, const vector3& d);

struct movimiento_en_el_cielo {
  double segundos_por_hora = 0;  // arcseconds an hour
  double angulo = 0;             // position angle of the motion, degrees
};

// The motion of a place from its direction `antes` to `despues` (vectors of
// one frame, any length) in `horas` hours: the arc between them over the
// time, and the position angle at their middle.
movimiento_en_el_cielo movimiento_entre(const vector3& antes, const vector3& despues, double horas);

// The position angle, degrees, of the direction away from the Sun at a
// comet: where its tail points. `cometa` and `sol` are geocentric vectors
// of one frame (AU); the Sun-comet line seen on the sky.
double angulo_de_la_cola(const vector3& cometa, const vector3& sol);

}  // namespace cielo
