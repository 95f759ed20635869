/*
 * Evaluates three cubic polynomials in Julian centuries from J2000 and writes out the product of
 * the three rotations they define.
 */
#include "observador/precesion.h"

#include <cmath>

#include "observador/constantes.h"

matriz3 matriz_precesion(double dia_juliano_tt) {
  constexpr double radianes_por_segundo = radianes_por_grado_completo / 3600;
  // At J2000 itself t is 0, so the three angles vanish and the matrix is the identity.
  double t = (dia_juliano_tt - dia_juliano_j2000) / dias_por_siglo;
  double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) * radianes_por_segundo;
  double z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) * radianes_por_segundo;
  double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) * radianes_por_segundo;
  // The suffix z belongs to zeta and Z to z.
  double cz = std::cos(zeta), sz = std::sin(zeta), cZ = std::cos(z), sZ = std::sin(z);
  double ct = std::cos(theta), st = std::sin(theta);
  // R3(-z) R2(theta) R3(-zeta).
  return {{{cZ * ct * cz - sZ * sz, -cZ * ct * sz - sZ * cz, -cZ * st},
           {sZ * ct * cz + cZ * sz, -sZ * ct * sz + cZ * cz, -sZ * st},
           {st * cz, -st * sz, ct}}};
}
