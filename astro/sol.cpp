#include "astro/sol.h"

#include <cmath>

#include "astro/angulos.h"
#include "astro/constantes.h"
#include "sesion/aritmetica.h"

using namespace sesion;

namespace astro {

// The Sun's geometric place, ecliptic and equinox of 2000.0.
//   dia_juliano: Julian day, used as given (no change of time scale).
//   Returns R (AU) and R cos, R sin of the longitude of 2000.0 (AU).
// Notes:
//  1. Newcomb's mean elements from 1900 January 0.5, the equation of the
//     centre to three terms and an elliptic radius vector; no aberration and
//     no nutation.
//  2. The longitude of date is brought to 2000.0 by a uniform 1.396 degrees
//     per Julian century; at 2000.0 itself (T = 1) it is left unchanged.
//  3. The true longitude and anomaly are not reduced again: the quadrant rule
//     of the rectangular conversion reduces the longitude.
lugar_sol coordenadas_del_sol(double dia_juliano) {
  double t = (dia_juliano - 2415020.0) / 36525;  // Julian centuries from 1900.0
  double t2 = potencia(t, 2);
  double l = reducir_angulo(279.69668 + 36000.76892 * t + simple(0.0003025) * t2);
  double m = reducir_angulo(358.47583 + 35999.04975 * t - simple(0.00015) * t2);
  double c = radianes_por_grado *
             ((simple(1.91946) - simple(0.004789) * t - simple(0.000014) * t2) * std::sin(m) +
              (simple(0.020094) - simple(0.0001) * t) * std::sin(2 * m) +
              simple(0.000293) * std::sin(3 * m));
  double s = l + c;  // true longitude, equinox of date, radians
  double v = m + c;  // true anomaly, radians
  double e = 0.01675104 - simple(0.0000418) * t;
  double r = dividir(1.0000002 * (1 - potencia(e, 2)), 1 + e * std::cos(v));
  double s2000 = s - radianes_por_grado * simple(1.396) * (t - 1);
  cartesianas xy = polares_a_cartesianas(r, radianes_a_grados(s2000));
  return {r, xy.x, xy.y};
}

}  // namespace astro
