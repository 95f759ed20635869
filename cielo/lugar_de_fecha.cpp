#include "cielo/lugar_de_fecha.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace cielo {

matriz3 matriz_precesion_nutacion(double dia_juliano_tt) {
  double r[3][3];
  eraPnm80(dia_juliano_tt, 0, r);
  matriz3 m{};
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 3; ++c) m[f][c] = r[f][c];
  return m;
}

movimiento_tierra movimiento_de_la_tierra(double dia_juliano_tt) {
  double heliocentrica[2][3], baricentrica[2][3];
  eraEpv00(dia_juliano_tt, 0, heliocentrica, baricentrica);
  constexpr double c_en_ua_por_dia = ERFA_DAYSEC / ERFA_AULT;
  movimiento_tierra m;
  m.velocidad = {baricentrica[1][0] / c_en_ua_por_dia, baricentrica[1][1] / c_en_ua_por_dia,
                 baricentrica[1][2] / c_en_ua_por_dia};
  double v2 =
      m.velocidad.x * m.velocidad.x + m.velocidad.y * m.velocidad.y + m.velocidad.z * m.velocidad.z;
  m.inverso_lorentz = std::sqrt(1 - v2);
  m.distancia_sol = eraPm(heliocentrica[0]);
  return m;
}

vector3 con_aberracion(const vector3& v, const vector3& velocidad, const movimiento_tierra& m) {
  double p[3] = {v.x, v.y, v.z}, vel[3] = {velocidad.x, velocidad.y, velocidad.z}, u[3], a[3];
  double distancia = 0;
  eraPn(p, &distancia, u);
  eraAb(u, vel, m.distancia_sol, m.inverso_lorentz, a);
  return {a[0] * distancia, a[1] * distancia, a[2] * distancia};
}

}  // namespace cielo
