#include "cielo/movimiento.h"

#include <cmath>

#include "cielo/constantes.h"

using namespace astro;

namespace cielo {

namespace {

vector3 unitario(const vector3& v) {
  double n = std::sqrt(escalar(v, v));
  return {v.x / n, v.y / n, v.z / n};
}

}  // namespace

double angulo_de_posicion(const vector3& lugar, const vector3& d) {
  vector3 u = unitario(lugar);
  double cos_dec = std::hypot(u.x, u.y);
  // The local north and east of the place; at a pole, those of right
  // ascension 0.
  double ca = cos_dec > 0 ? u.x / cos_dec : 1, sa = cos_dec > 0 ? u.y / cos_dec : 0;
  vector3 norte{-u.z * ca, -u.z * sa, cos_dec}, este{-sa, ca, 0};
  double angulo = std::atan2(escalar(d, este), escalar(d, norte)) * grados_por_radian_completo;
  return angulo < 0 ? angulo + 360 : angulo;
}

movimiento_en_el_cielo movimiento_entre(const vector3& antes, const vector3& despues,
                                        double horas) {
  vector3 a = unitario(antes), b = unitario(despues);
  vector3 medio = unitario({a.x + b.x, a.y + b.y, a.z + b.z});
  vector3 d = b - a;
  double arco = 2 * std::asin(std::sqrt(escalar(d, d)) / 2) * grados_por_radian_completo * 3600;
  return {arco / horas, angulo_de_posicion(medio, d)};
}

double angulo_de_la_cola(const vector3& cometa, const vector3& sol) {
  return angulo_de_posicion(cometa, cometa - sol);
}

}  // namespace cielo
