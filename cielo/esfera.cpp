#include "cielo/esfera.h"

#include <cmath>

#include "cielo/constantes.h"

using namespace astro;

namespace cielo {

double separacion_grados(double ar1, double dec1, double ar2, double dec2) {
  const double sd = std::sin(en_radianes(dec2 - dec1) / 2),
               sa = std::sin(en_radianes(ar2 - ar1) / 2);
  const double a = sd * sd + std::cos(en_radianes(dec1)) * std::cos(en_radianes(dec2)) * sa * sa;
  return en_grados(2 * std::asin(std::sqrt(std::fmin(a, 1.0))));
}

double separacion_grados(const vector3& a, const vector3& b) {
  auto longitud = [](const vector3& v) { return en_grados(std::atan2(v.y, v.x)); };
  auto latitud = [](const vector3& v) { return en_grados(std::atan2(v.z, std::hypot(v.x, v.y))); };
  return separacion_grados(longitud(a), latitud(a), longitud(b), latitud(b));
}

}  // namespace cielo
