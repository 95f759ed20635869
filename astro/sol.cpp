#include "astro/sol.h"

#include <cmath>

#include "astro/angulos.h"
#include "sesion/aritmetica.h"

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
  double l = reducir_angulo(279.69668 + 36000.76892 * t + double(0.0003025f) * t2);
  double m = reducir_angulo(358.47583 + 35999.04975 * t - double(0.00015f) * t2);
  double c = (pi / 180) *
             ((double(1.91946f) - double(0.004789f) * t - double(0.000014f) * t2) * std::sin(m) +
              (double(0.020094f) - double(0.0001f) * t) * std::sin(2 * m) +
              double(0.000293f) * std::sin(3 * m));
  double s = l + c;  // true longitude, equinox of date, radians
  double v = m + c;  // true anomaly, radians
  double e = 0.01675104 - double(0.0000418f) * t;
  double r = dividir(1.0000002 * (1 - potencia(e, 2)), 1 + e * std::cos(v));
  double s2000 = s - (pi / 180) * double(1.396f) * (t - 1);
  cartesianas xy = polares_a_cartesianas(r, s2000 * 180 / pi);
  return {r, xy.x, xy.y};
}
