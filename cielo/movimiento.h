// How a comet moves on the sky and where its tail points.
#pragma once

#include "cielo/vectores.h"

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
