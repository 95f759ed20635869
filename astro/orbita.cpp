#include "astro/orbita.h"

#include <cmath>
#include <optional>

#include "astro/constantes.h"
#include "sesion/aritmetica.h"
#include "sesion/errores.h"

namespace {

double sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// B(x): the correction of the parabolic time argument, summed upwards.
double serie_b(double x) {
  return 1 - 0.017142857 * potencia(x, 2) - simple(0.003809524) * potencia(x, 3) -
         simple(0.001104267) * potencia(x, 4) - simple(0.000367358) * potencia(x, 5) -
         simple(0.000131675) * potencia(x, 6) - simple(0.000049577) * potencia(x, 7);
}

// S(x): the correction of the radius factor, summed upwards.
double serie_s(double x) {
  return 1 - simple(0.8) * x + 0.04571429 * potencia(x, 2) + simple(0.0152381) * potencia(x, 3) +
         simple(0.0056282) * potencia(x, 4) + simple(0.00218783) * potencia(x, 5) +
         simple(0.00087905) * potencia(x, 6) + simple(0.00036155) * potencia(x, 7);
}

// Near-parabolic place: Barker's equation corrected by the series B and S in
// the small quantity x. Gives nothing when |x| leaves 0.3 in any iteration.
//   t: days from perihelion; q: AU; e > 0.95. v in radians in (-pi_calculo, pi_calculo).
// Notes:
//  1. At t = 0, 2 / w has no value: beta is taken as 90 degrees, its limit,
//     which gives v = 0 (to 1e-15 rad) and r = q.
//  2. The iteration has no cap: it ends when two B agree within 1e-8 or when
//     x leaves the range; within the range it settles in a few steps.
std::optional<posicion_orbital> metodo_casi_parabolico(double t, double q, double e) {
  double g = raiz((9 * e + 1) / 10);
  double a = dividir(5 * (1 - e), 9 * e + 1);
  double h = raiz(dividir(5 * (1 + e), 9 * e + 1));
  double ww = dividir(3 * g * k_gauss * t, raiz(2 * q * q * q));
  double b = 1;
  double x = 0;
  double c = 0;
  double b_prev = 0;
  do {
    double w = b * ww;
    double beta = w == 0 ? pi_completo / 2 : std::atan(dividir(2, w));
    double tau = dividir(std::sin(beta / 2), std::cos(beta / 2));
    double gamma = std::atan(sgn(tau) * potencia(std::fabs(tau), simple(1.0 / 3.0)));
    c = dividir(2 * std::cos(2 * gamma), std::sin(2 * gamma));
    x = comprobar(a * c * c);
    b_prev = b;
    if (std::fabs(x) > simple(0.3)) return std::nullopt;
    b = serie_b(x);
  } while (std::fabs(b - b_prev) > simple(1e-8));
  double s = serie_s(x);
  double cc = raiz(dividir(1, s));
  double t2 = h * cc * c;  // tan(v / 2)
  double f = dividir(1, x * cc * cc + 1);
  return posicion_orbital{2 * std::atan(t2), comprobar(q * f * (t2 * t2 + 1))};
}

// Elliptic place: Kepler's equation by 23 halvings of a step from pi_calculo / 4.
//   t: days from perihelion; q: AU; 0 <= e <= 0.99999999. v in radians in
//   (-pi_calculo, pi_calculo).
// Notes:
//  1. E is found to about 1.9e-7 radians.
//  2. q = 0 raises 0 to the power -1.5: run-time error 5.
posicion_orbital metodo_eliptico(double t, double q, double e) {
  double a = dividir(q, 1 - e);  // semi-major axis, AU
  double m = comprobar(k_gauss * t * potencia(a, -1.5));
  double f = sgn(m);
  m = std::fabs(m) / (2 * pi_calculo);
  m = (m - std::floor(m)) * 2 * pi_calculo * f;
  if (m < 0) m = 2 * pi_calculo + m;
  f = 1;
  if (m > pi_calculo) {
    f = -1;
    m = 2 * pi_calculo - m;
  }
  double ee = pi_calculo / 2;
  double d = pi_calculo / 4;
  for (int paso = 0; paso < 23; ++paso) {
    double m1 = ee - e * std::sin(ee);
    ee = ee + sgn(m - m1) * d;
    d = d / 2;
  }
  ee = ee * f;
  double v =
      2 * std::atan(dividir(raiz(dividir(1 + e, 1 - e)) * std::sin(ee / 2), std::cos(ee / 2)));
  return {v, a * (1 - e * std::cos(ee))};
}

}  // namespace

double excentricidad_de_calculo(double e) { return e == 1 ? simple(0.999999) : e; }

// True anomaly and radius vector t days from perihelion.
//   t: days (negative before perihelion); q: perihelion distance, AU;
//   e: eccentricity. Returns v in radians in [0, 2 pi_calculo) and r in AU.
// Notes:
//  1. e above the single-precision 0.95 goes first to the near-parabolic
//     method; when its series leaves |x| <= 0.3 the bisection takes over.
//  2. The bisection is refused for e above 0.99999999: `fuera_de_limite` is
//     thrown. Hyperbolas are thus solved only near perihelion.
//  3. A v that would round up to 2 pi_calculo is returned as 0.
//  4. q and e are not checked; q = 0 stops with a run-time error.
posicion_orbital posicion_en_orbita(double t, double q, double e) {
  std::optional<posicion_orbital> lugar;
  if (e > simple(0.95)) lugar = metodo_casi_parabolico(t, q, e);
  if (!lugar) {
    if (e > 0.99999999) throw fuera_de_limite{};
    lugar = metodo_eliptico(t, q, e);
  }
  if (lugar->v < 0) lugar->v = 2 * pi_calculo + lugar->v;
  if (lugar->v >= 2 * pi_calculo) lugar->v = 0;
  return *lugar;
}
