#include "cielo/movimiento.h"

#include <cmath>

#include "cielo/constantes.h"

movimiento_en_el_cielo movimiento_entre(const vector3& antes, const vector3& despues, double horas) {
  vector3 a = unitario(antes), b = unitario(despues);
  vector3 medio = unitario({a.x + b.x, a.y + b.y, a.z + b.z});
  vector3 d = b - a;
  double arco = 2 * std::asin(std::sqrt(escalar(d, d)) / 2) * grados_por_radian_completo * 3600;
  return {arco / horas, angulo_de_posicion(medio, d)};
}

double angulo_de_la_cola(const vector3& cometa, const vector3& sol) {
  return angulo_de_posicion(cometa, cometa - sol);
}
