#include "cielo/luna.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>

#include "cielo/astros.h"
#include "cielo/constantes.h"

using namespace astro;

namespace cielo {

vector3 luna_geocentrica(double dia_juliano_tt) {
  double pv[2][3];
  eraMoon98(dia_juliano_tt, 0, pv);
  return {pv[0][0], pv[0][1], pv[0][2]};
}

double fraccion_iluminada(const vector3& cuerpo, const vector3& sol) {
  // The angle at the body between the Sun and the Earth.
  vector3 hacia_sol = sol - cuerpo, hacia_tierra{-cuerpo.x, -cuerpo.y, -cuerpo.z};
  double c = escalar(hacia_sol, hacia_tierra) /
             std::sqrt(escalar(hacia_sol, hacia_sol) * escalar(hacia_tierra, hacia_tierra));
  return (1 + std::clamp(c, -1.0, 1.0)) / 2;
}

luna_vista luna_en(const instante_del_cielo& i) {
  return luna_en(i, luna_geocentrica(i.dia_juliano_tt));
}

luna_vista luna_en(const instante_del_cielo& i, const vector3& geocentrica) {
  luna_vista l;
  l.topocentrica = topocentrico_de_fecha(geocentrica, i);
  l.altura = horizontal_de_fecha(l.topocentrica, i).altura;
  l.iluminada = fraccion_iluminada(geocentrica, sol_geocentrico(i));
  return l;
}

}  // namespace cielo
