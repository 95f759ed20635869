#include "cielo/vectores.h"

#include <cmath>

#include "cielo/constantes.h"

vector3 unitario(const vector3& v) {
  double n = std::sqrt(escalar(v, v));
  return {v.x / n, v.y / n, v.z / n};
}

double separacion_grados(double ar1, double dec1, double ar2, double dec2) {
  const double sd = std::sin(en_radianes(dec2 - dec1) / 2), sa = std::sin(en_radianes(ar2 - ar1) / 2);
  const double a = sd * sd + std::cos(en_radianes(dec1)) * std::cos(en_radianes(dec2)) * sa * sa;
  return en_grados(2 * std::asin(std::sqrt(std::fmin(a, 1.0))));
}

double separacion_grados(const vector3& a, const vector3& b) {
  auto longitud = [](const vector3& v) { return en_grados(std::atan2(v.y, v.x)); };
  auto latitud = [](const vector3& v) { return en_grados(std::atan2(v.z, std::hypot(v.x, v.y))); };
  return separacion_grados(longitud(a), latitud(a), longitud(b), latitud(b));
}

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
