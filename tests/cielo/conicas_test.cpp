// Elements to state vectors and back, for every conic.
#include "cielo/conicas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cielo/esfera.h"

using namespace cielo;

namespace {

using cielo::elementos_conica;

// Arcseconds between two directions.
double segundos_entre(const vector3& a, const vector3& b) { return separacion_grados(a, b) * 3600; }

double angulo_diferencia(double a, double b) { return std::remainder(a - b, 360.0); }

struct caso_conica {
  const char* que;
  elementos_conica c;
};

// Real comets' shapes: 2P (ellipse), Hale-Bopp, a parabola, hyperbolas up to
// 1I's, and e within 1e-8 of 1 on both sides.
const caso_conica casos[] = {
    {"elipse 2P", {0.3359, 0.8471, 11.78, 334.2, 186.5, 2460240.5}},
    {"elipse poco exc\u00e9ntrica", {5.5, 0.05, 3.2, 80.1, 20.3, 2461000.5}},
    {"Hale-Bopp", {0.914, 0.9951, 89.4, 282.5, 130.6, 2450539.6}},
    {"casi parab\u00f3lica por debajo", {1.2, 1 - 5e-9, 45, 100, 200, 2461000.5}},
    {"par\u00e1bola", {1.2, 1.0, 45, 100, 200, 2461000.5}},
    {"casi parab\u00f3lica por encima", {1.2, 1 + 5e-9, 45, 100, 200, 2461000.5}},
    {"hip\u00e9rbola", {3.1, 1.0004, 122.5, 15.3, 300.2, 2461100.5}},
    {"1I", {0.2556, 1.2011, 122.74, 24.6, 241.8, 2458006.0}},
    {"retr\u00f3grada casi polar", {0.02, 0.99993, 144.5, 3.2, 85.7, 2461020.25}},
};

// Days from perihelion at which each case is turned round: the passage
// itself, near it, months and years away, on both sides.
const double desfases[] = {0, 0.01, -3.5, 40, -120, 700, -2500, 9000};

TEST(Conicas, IdaYVueltaParaCadaConica) {
  const double mu = cielo::mu_sol();
  for (const caso_conica& caso : casos) {
    for (double d : desfases) {
      SCOPED_TRACE(std::string(caso.que) + " a " + std::to_string(d) + " d\u00edas");
      const double jd = caso.c.tp + d;
      const cielo::estado s = cielo::estado_de_elementos(caso.c, jd, mu);
      const elementos_conica e = cielo::elementos_de_estado(s, jd, mu);
      // A Julian day holds its time to 5e-10 day, which the tolerances take
      // in: 1e-12 in q and e, 1e-9 degree (4e-6 arcsecond) in the angles.
      EXPECT_NEAR(e.q, caso.c.q, 1e-12 * caso.c.q);
      EXPECT_NEAR(e.e, caso.c.e, 1e-12);
      EXPECT_NEAR(e.i, caso.c.i, 1e-10);
      EXPECT_NEAR(angulo_diferencia(e.nodo, caso.c.nodo), 0, 1e-9);
      EXPECT_NEAR(angulo_diferencia(e.peri, caso.c.peri), 0, 1e-8);
      // The passage: for an ellipse the nearest one, a whole number of
      // periods away.
      double dtp = e.tp - caso.c.tp;
      if (caso.c.e < 1 - 1e-3) {
        const double a = caso.c.q / (1 - caso.c.e);
        const double periodo = 2 * M_PI * std::sqrt(a * a * a / mu);
        dtp = std::remainder(dtp, periodo);
      }
      EXPECT_NEAR(dtp, 0, 1e-8 + 1e-11 * std::abs(d));
      // And the state of the elements found gives the same place.
      const cielo::estado s2 = cielo::estado_de_elementos(e, jd, mu);
      EXPECT_LT(segundos_entre(s.r, s2.r), 1e-6);
    }
  }
}

// A parabola by hand (Barker's equation): 1 AU, 90 degrees of true anomaly
// at t = sqrt(2 q^3 / mu) (D + D^3 / 3) with D = tan 45 = 1, where r = 2 q.
TEST(Conicas, ParabolaDeBarker) {
  const double mu = cielo::mu_sol();
  const elementos_conica c{1.0, 1.0, 0, 0, 0, 2451545.0};
  const double t = std::sqrt(2 / mu) * (1 + 1.0 / 3);
  const cielo::estado s = cielo::estado_de_elementos(c, c.tp + t, mu);
  // 1e-11 AU: the Julian day's 5e-10 day at 0.017 AU/day.
  EXPECT_NEAR(s.r.x, 0, 1e-11);
  EXPECT_NEAR(s.r.y, 2, 1e-11);
  EXPECT_NEAR(s.r.z, 0, 1e-15);
  // The speed of a parabola is sqrt(2 mu / r).
  EXPECT_NEAR(std::hypot(s.v.x, s.v.y), std::sqrt(mu), 1e-14);
}

// Kepler's equation by hand for an ellipse: e = 0.5, E = 90 degrees, M = E -
// e sin E = pi/2 - 0.5; the place (a (cos E - e), b sin E).
TEST(Conicas, ElipseDeKepler) {
  const double mu = cielo::mu_sol();
  const double a = 2, e = 0.5;
  const elementos_conica c{a * (1 - e), e, 0, 0, 0, 2451545.0};
  const double n = std::sqrt(mu / (a * a * a));
  const cielo::estado s = cielo::estado_de_elementos(c, c.tp + (M_PI / 2 - e) / n, mu);
  EXPECT_NEAR(s.r.x, -a * e, 1e-11);
  EXPECT_NEAR(s.r.y, a * std::sqrt(1 - e * e), 1e-11);
}

TEST(Conicas, StumpffSeguidasEnUno) {
  // Series and closed forms meet at |x| = 1 without a step.
  for (double x : {-1.0, 1.0}) {
    const auto dentro = cielo::stumpff(std::nextafter(x, 0.0));
    const auto fuera = cielo::stumpff(x);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(dentro[k], fuera[k], 1e-15) << x << " c" << k;
  }
  const auto c = cielo::stumpff(0);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 1);
  EXPECT_EQ(c[2], 0.5);
  EXPECT_DOUBLE_EQ(c[3], 1.0 / 6);
}

}  // namespace
