// The geocentric place of real comets against independent references: the
// PyEphem places of tests/referencia/referencia.csv (made by
// tests/referencia/referencia.py) and the worked example of an elliptic comet
// in J. Meeus, Astronomical Algorithms.

#include "comun/referencia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "astro/elementos.h"
#include "astro/geocentrico.h"
#include "astro/orbita.h"
#include "astro/sol.h"

using namespace astro;

namespace {

// How far the program's place may honestly lie from an astrometric J2000
// reference place (light time included, no aberration, no nutation) computed
// with a full planetary theory for the same TT instant.
//
// 1. Earth's place. The low-precision solar theory (Newcomb's mean elements,
//    three-term equation of the centre, no perturbations) gives the Sun's
//    longitude to about 0.01 degree, 1.8e-4 AU at 1.017 AU. It ignores the
//    Earth-Moon offset (4700 km, 3e-5 AU) and puts the Sun on the ecliptic of
//    date, which leaves the J2000 ecliptic by 47" per century: up to 13",
//    6e-5 AU, for the dates 1990-2027 used here. The uniform 1.396 degree per
//    century precession is within 0.001 degree per century of the true rate
//    (under 6e-6 AU here). Together about 2.7e-4 AU; taken as 3e-4 AU. An
//    error of the Earth's place moves the comet's direction by at most that
//    over Delta (radians) and Delta by at most that.
// 2. Parts that cost nothing against such a reference: aberration and
//    nutation (the reference is astrometric J2000, without them too), the
//    single light-time pass (the reference makes the same one pass; the
//    light-time factors 0.005775 (single) and 0.0057755 day/AU differ by
//    5e-7 day/AU), the time scale (the fixture's Julian days are TT and
//    PyEphem was given them less its own Delta T, so both compute the same
//    instant).
// 3. Small terms, a floor for the angles: the bisection's 1.9e-7 rad in the
//    eccentric anomaly gives at most 1.2e-6 rad in v (e up to 0.95 at
//    perihelion), seen from the Earth at most 3.5 times larger here
//    (r / Delta), 2.4e-4 degree; the near-parabolic series are cut at x^7
//    with |x| <= 0.3 (1e-9); pi = 3.141592654 is off by 4e-10 relatively;
//    the single-precision z and inclination cost under 1e-7 relatively;
//    the obliquity constant is 0.035" from the IAU value; the small periodic
//    correction of right ascension is at most 0.0001 degree / cos(dec); the
//    reference's own single-precision storage is 2e-5 degree. Together under
//    0.001 degree; the floor is 0.003 degree.
// 4. The Sun distance r depends on neither the Earth nor the Sun theory
//    except through the light time (a 2e-6 day difference, under 1e-7 AU):
//    the bisection gives r to a e 1.9e-7 (3e-6 AU for 12P far out), the
//    reference stores r in single precision (6e-8 relatively, 4e-7 AU at
//    7 AU). Tolerance 1e-5 AU.
constexpr double error_tierra = 3e-4;    // AU, Earth's place
constexpr double suelo_angular = 0.003;  // degrees
constexpr double tolerancia_r = 1e-5;    // AU
constexpr double grados_por_radian = 180 / std::numbers::pi;

// Sky angle (degrees) allowed at Earth distance `delta` (AU).
double tolerancia_angular(double delta) {
  return suelo_angular + error_tierra / delta * grados_por_radian;
}

// The right ascension difference (degrees) brought into (-180, 180].
double diferencia_ar(double a, double b) { return std::remainder(a - b, 360.0); }

struct lugar_de_referencia {
  std::string nombre;
  elementos_cometa elementos;
  double dia_juliano = 0;  // TT
  double ar = 0;           // degrees, J2000
  double dec = 0;          // degrees, J2000
  double delta = 0;        // AU
  double r = 0;            // AU
};

// The comet's elements as the run holds them: inclination in single
// precision, an eccentricity of exactly 1 replaced, perihelion as a Julian day.
elementos_cometa elementos_de_la_corrida(const std::string& nombre, double año, double mes,
                                         double dia, double q, double e, double peri, double nodo,
                                         double inclina) {
  elementos_cometa el;
  el.nombre = nombre;
  el.peri = peri;
  el.nodo = nodo;
  el.inclina = static_cast<float>(inclina);
  el.campo_e = excentricidad_de_calculo(e);
  el.campo_q = q;
  el.dia_juliano_perihelio = fecha_a_juliana(año, mes, dia);
  return el;
}

std::vector<lugar_de_referencia> leer_referencias() {
  std::vector<lugar_de_referencia> lugares;
  for (const apoyo::fila_referencia& f : apoyo::leer_referencia()) {
    lugar_de_referencia lugar;
    lugar.nombre = f.nombre;
    lugar.elementos =
        elementos_de_la_corrida(f.nombre, f.año, f.mes, f.dia, f.q, f.e, f.peri, f.nodo, f.inclina);
    lugar.dia_juliano = f.jd;
    lugar.ar = f.ar;
    lugar.dec = f.dec;
    lugar.delta = f.delta;
    lugar.r = f.r;
    lugares.push_back(lugar);
  }
  return lugares;
}

// The program's place in decimal units, as the run computes it for one date.
struct lugar_calculado {
  double ar = 0;   // degrees
  double dec = 0;  // degrees
  double delta = 0;
  double r = 0;
};

lugar_calculado calcular(double t, const elementos_cometa& el) {
  const posicion_geocentrica p = lugar_geocentrico(t, el, coordenadas_del_sol(t));
  return {p.ascension_recta * 15, p.declinacion, p.delta, p.r};
}

TEST(LugarGeocentricoReferencia, CoincideConPyEphemParaCometasReales) {
  const auto lugares = leer_referencias();
  ASSERT_GE(lugares.size(), 20u);
  double peor_cielo = 0, peor_fraccion = 0, peor_delta = 0, peor_r = 0;
  for (const auto& ref : lugares) {
    SCOPED_TRACE(ref.nombre + " JD " + std::to_string(ref.dia_juliano));
    const lugar_calculado c = calcular(ref.dia_juliano, ref.elementos);
    const double cos_dec = std::cos(ref.dec / grados_por_radian);
    const double tol = tolerancia_angular(ref.delta);
    const double error_ar = diferencia_ar(c.ar, ref.ar) * cos_dec;  // on the sky
    const double error_dec = c.dec - ref.dec;
    const double tol_delta = error_tierra + tolerancia_r;
    EXPECT_LE(std::fabs(error_ar), tol);
    EXPECT_LE(std::fabs(error_dec), tol);
    EXPECT_LE(std::fabs(c.delta - ref.delta), tol_delta);
    EXPECT_LE(std::fabs(c.r - ref.r), tolerancia_r);
    // The fixture keeps the check sharp: 0.2 degree in either angle (the right
    // ascension as an angle of its own) or 0.001 AU would fail on every row.
    EXPECT_LT(tol / cos_dec, 0.2);
    EXPECT_LT(tol_delta, 0.001);
    peor_cielo = std::max({peor_cielo, std::fabs(error_ar), std::fabs(error_dec)});
    peor_fraccion =
        std::max({peor_fraccion, std::fabs(error_ar) / tol, std::fabs(error_dec) / tol});
    peor_delta = std::max(peor_delta, std::fabs(c.delta - ref.delta));
    peor_r = std::max(peor_r, std::fabs(c.r - ref.r));
  }
  std::printf(
      "largest differences: angle %.5f deg (%.0f%% of its tolerance), Delta %.2e AU, r %.2e AU\n",
      peor_cielo, 100 * peor_fraccion, peor_delta, peor_r);
}

// J. Meeus, Astronomical Algorithms, 2nd ed. (Willmann-Bell, 1998), chapter 33
// "Elliptic Motion", the worked example of comet Encke on 1990 October 6.0 TD (values
// transcribed from the example as quoted in another library's test), elements
// for the ecliptic and equinox J2000.0: T = 1990 October 28.54502 TD,
// a = 2.2091404 AU, e = 0.8502196, i = 11.94524, Omega = 334.75006,
// omega = 186.23352 degrees. Results: alpha = 10h 34m 14.2s (158.558965 deg),
// delta = +19 deg 09' 31" (19.158496 deg), both corrected for light time;
// r = 0.6524867 AU and Delta = 0.8243689 AU, both for the instant itself,
// before the light-time correction.
TEST(LugarGeocentricoReferencia, CoincideConElEjemploDeMeeusParaEncke) {
  const double a = 2.2091404, e = 0.8502196;
  const elementos_cometa el = elementos_de_la_corrida("2P/Encke", 1990, 10, 28.54502, a * (1 - e),
                                                      e, 186.23352, 334.75006, 11.94524);
  const lugar_calculado c = calcular(fecha_a_juliana(1990, 10, 6.0), el);
  // The program gives r and Delta for t - tau, the example for t. Here
  // tau = 0.005775 (single) * 0.8243689 = 0.0047607 day, and r moves by
  // dr/dt = k e sin v / sqrt(a (1 - e^2)) = 0.01720209895 * 0.8502196 *
  // sin(-94.163310 deg) / sqrt(0.612211) = -0.018643 AU/day, so r(t - tau) =
  // 0.6524867 + 0.018643 * 0.0047607 = 0.6525755 AU (the second-order term is
  // under 1e-9 AU). Delta, the Earth held still, moves by at most the comet's
  // speed k sqrt(2 / r - 1 / a) = 0.0279 AU/day times tau, 1.33e-4 AU, on top
  // of the error of the Earth's place.
  const double tol = tolerancia_angular(0.8243689);  // 0.024 degree
  EXPECT_LE(std::fabs(diferencia_ar(c.ar, 158.558965) * std::cos(19.158496 / grados_por_radian)),
            tol);
  EXPECT_LE(std::fabs(c.dec - 19.158496), tol);
  EXPECT_NEAR(c.r, 0.6525755, tolerancia_r);
  EXPECT_NEAR(c.delta, 0.8243689, 1.33e-4 + error_tierra + tolerancia_r);
}

}  // namespace
