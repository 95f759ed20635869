// The Sun's place, against a second low-precision solar theory built on the
// mean elements of J2000.0 (Meeus, Astronomical Algorithms, 2nd ed., ch. 25)
// with the general precession of 0.01397 degree per year.
#include "astro/sol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace astro;

namespace {

constexpr double rad = std::numbers::pi / 180;

struct sol_referencia {
  double longitud_fecha;  // true geometric longitude, equinox of date, degrees
  double radio;           // AU
};

sol_referencia sol_j2000(double jd) {
  double t = (jd - 2451545.0) / 36525;
  double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  double m = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
  double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
  double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m * rad) +
             (0.019993 - 0.000101 * t) * std::sin(2 * m * rad) + 0.000289 * std::sin(3 * m * rad);
  double v = m + c;
  return {std::fmod(l0 + c, 360), 1.000001018 * (1 - e * e) / (1 + e * std::cos(v * rad))};
}

// Signed difference a - b of two angles in degrees, in (-180, 180].
double diferencia_angular(double a, double b) {
  double d = std::fmod(a - b, 360);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double longitud_de(const lugar_sol& s) { return std::atan2(s.y_ecliptica, s.x_ecliptica) / rad; }

TEST(CoordenadasDelSol, FrenteAOtraTeoria) {
  // Every 37 days from 1900 to 2100.
  for (double jd = 2415020.0; jd <= 2488070.0; jd += 37) {
    lugar_sol s = coordenadas_del_sol(jd);
    sol_referencia ref = sol_j2000(jd);
    double años_desde_2000 = (jd - 2451545.0) / 365.25;
    double longitud_2000 = ref.longitud_fecha - 0.01397 * años_desde_2000;
    // 0.003 degree (11 arcsec): the two truncated theories differ by up to
    // 0.0014 degree over these two centuries.
    EXPECT_NEAR(diferencia_angular(longitud_de(s), longitud_2000), 0, 0.003) << jd;
    EXPECT_NEAR(s.radio_vector, ref.radio, 1e-5) << jd;  // 1e-5 AU
    // x, y are R cos, R sin: 1e-12 AU (quadrant rule and pi = 3.141592654).
    EXPECT_NEAR(std::hypot(s.x_ecliptica, s.y_ecliptica), s.radio_vector, 1e-12) << jd;
  }
}

TEST(CoordenadasDelSol, PrecesionUniformeDesde2000) {
  // At T = 1 (JD 2451545.0) the longitude is that of the equinox of date; one
  // century either side it moves by 1.396 degrees, more before 2000.0.
  struct caso {
    double jd, precesion;
    const char* nota;
  };
  const caso casos[] = {
      {2451545.0, 0, "T = 1: no precession"},
      {2415020.0, 1.396, "1900: larger by 1.396 degrees"},
      {2488070.0, -1.396, "2100: smaller by 1.396 degrees"},
  };
  for (const caso& c : casos) {
    double de_fecha = sol_j2000(c.jd).longitud_fecha;
    // 0.003 degree: agreement of the two theories; the precession is 460 times that.
    EXPECT_NEAR(diferencia_angular(longitud_de(coordenadas_del_sol(c.jd)), de_fecha), c.precesion,
                0.003)
        << c.nota;
  }
}

TEST(CoordenadasDelSol, RadioEntrePerihelioYAfelio) {
  // 2000 January 3 and July 4, near perihelion and aphelion.
  const double jd_enero = 2451546.5, jd_julio = 2451729.5;
  for (double jd : {jd_enero, jd_julio}) {
    double t = (jd - 2415020.0) / 36525;
    double e = 0.01675104 - double(0.0000418f) * t;
    double r = coordenadas_del_sol(jd).radio_vector;
    EXPECT_GE(r, 1.0000002 * (1 - e)) << jd;
    EXPECT_LE(r, 1.0000002 * (1 + e)) << jd;
  }
  // Published distances at the perihelion (January 3.2) and aphelion (July 4.0)
  // of 2000: 0.98333 and 1.01675 AU; 1e-4 AU.
  EXPECT_NEAR(coordenadas_del_sol(jd_enero).radio_vector, 0.98333, 1e-4);
  EXPECT_NEAR(coordenadas_del_sol(jd_julio).radio_vector, 1.01675, 1e-4);
}

}  // namespace
