// The geocentric place, against an independent chain: Kepler's equation by
// Newton, the Gaussian rotation of the orbit, rotation to the equator by the
// obliquity, all in full precision, with the same light time and the same
// small correction of right ascension.
#include "astro/geocentrico.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/constantes.h"
#include "astro/orbita.h"
#include "astro/sol.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;

namespace {

constexpr double rad = std::numbers::pi / 180;
constexpr double k_gauss = 0.01720209895;

struct lugar_referencia {
  double horas;   // right ascension, hours in [0, 24)
  double grados;  // declination, degrees
  double delta;   // AU
  double r;       // AU
};

struct vector3 {
  double x, y, z;
};

// Heliocentric ecliptic position t days from perihelion, ellipse by Newton.
vector3 heliocentrico(double dt, const elementos_cometa& el, double& r) {
  double e = el.campo_e, a = el.campo_q / (1 - e);
  double m = k_gauss * dt / std::pow(a, 1.5);
  double ee = m;
  for (int i = 0; i < 100; ++i) {
    double d = (ee - e * std::sin(ee) - m) / (1 - e * std::cos(ee));
    ee -= d;
    if (std::fabs(d) < 1e-15) break;
  }
  double v = std::atan2(std::sqrt(1 - e * e) * std::sin(ee), std::cos(ee) - e);
  r = a * (1 - e * std::cos(ee));
  double u = v + el.peri * rad, nodo = el.nodo * rad, inc = double(el.inclina) * rad;
  return {r * (std::cos(nodo) * std::cos(u) - std::sin(nodo) * std::sin(u) * std::cos(inc)),
          r * (std::sin(nodo) * std::cos(u) + std::cos(nodo) * std::sin(u) * std::cos(inc)),
          r * std::sin(u) * std::sin(inc)};
}

lugar_referencia referencia(double t, const elementos_cometa& el, const lugar_sol& sol) {
  const double eps = oblicuidad_2000 * rad;
  double tau = 0, alfa = 0, dec = 0, delta = 0, r = 0;
  for (int pasada = 0; pasada < 2; ++pasada) {
    vector3 p = heliocentrico(t - el.dia_juliano_perihelio - tau, el, r);
    vector3 g{p.x + sol.x_ecliptica, p.y + sol.y_ecliptica, p.z};
    vector3 q{g.x, g.y * std::cos(eps) - g.z * std::sin(eps),
              g.y * std::sin(eps) + g.z * std::cos(eps)};
    delta = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    alfa = std::atan2(q.y, q.x) / rad;
    dec = std::asin(q.z / delta) / rad;
    if (pasada == 0) tau = double(0.005775f) * delta;  // days per AU
  }
  double c = double(0.0001f);
  double dec1 = dec - c * std::cos((alfa + 168.75) * rad) * std::sin(dec * rad);
  double alfa1 = alfa - c * std::sin((alfa + 168.75) * rad) / std::cos(dec1 * rad);
  double horas = std::fmod(alfa1 / 15 + 48, 24);
  return {horas, dec, delta, r};
}

// 0.5 arcsec: the bisection's 1.9e-7 rad in E (0.04 arcsec seen from the Sun,
// a few times that seen from the Earth) and the single-precision z (6e-8).
constexpr double tol_grados = 0.5 / 3600;
constexpr double tol_horas = tol_grados / 15;
constexpr double tol_ua = 1e-6;  // AU

void comparar(double t, const elementos_cometa& el, const lugar_sol& sol, const char* nota) {
  posicion_geocentrica p = lugar_geocentrico(t, el, sol);
  lugar_referencia ref = referencia(t, el, sol);
  EXPECT_GE(p.ascension_recta, 0) << nota;
  EXPECT_LT(p.ascension_recta, 24) << nota;
  double dh = p.ascension_recta - ref.horas;
  dh -= 24 * std::round(dh / 24);
  EXPECT_NEAR(dh, 0, tol_horas) << nota;
  EXPECT_NEAR(p.declinacion, ref.grados, tol_grados) << nota;
  EXPECT_NEAR(p.delta, ref.delta, tol_ua) << nota;
  EXPECT_NEAR(p.r, ref.r, tol_ua) << nota;
}

// A circular orbit whose comet is seen at (alfa, dec) degrees from `delta` AU
// at Julian day t: it stands there at its perihelion, one light time of
// `delta` before t, and it passes its node 90 degrees earlier, so that its
// latitude is the inclination.
elementos_cometa cometa_visto_en(double t, const lugar_sol& sol, double alfa, double dec,
                                 double delta) {
  const double eps = oblicuidad_2000 * rad;
  double x = delta * std::cos(dec * rad) * std::cos(alfa * rad);
  double y = delta * std::cos(dec * rad) * std::sin(alfa * rad);
  double z = delta * std::sin(dec * rad);
  vector3 p{x - sol.x_ecliptica, y * std::cos(eps) + z * std::sin(eps) - sol.y_ecliptica,
            -y * std::sin(eps) + z * std::cos(eps)};
  double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  elementos_cometa el;
  el.nombre = "prueba";
  el.campo_e = 0;
  el.campo_q = r;
  el.peri = 90;
  el.nodo = std::atan2(p.y, p.x) / rad - 90;
  el.inclina = static_cast<float>(std::asin(p.z / r) / rad);
  el.dia_juliano_perihelio = t - double(0.005775f) * delta;
  return el;
}

TEST(LugarGeocentrico, DeclinacionNegativaYAscensionCercaDeCero) {
  const double t = 2451600.5;
  const lugar_sol sol = coordenadas_del_sol(t);
  struct caso {
    double alfa, dec;
    double horas;  // expected right ascension, decimal hours
    const char* nota;
  };
  const caso casos[] = {
      {100, -12.5, 6 + 2.0 / 3, "-12.5 degrees"},
      {200, -0.2, 13 + 1.0 / 3, "-0.2 degrees; alpha in (180, 270): H in (12, 18)"},
      {-1, 10, 23 + 14.0 / 15, "alpha just below 0: 23 h 56 min"},
      {1, 10, 1.0 / 15, "alpha just above 0: 0 h 4 min"},
      {250, 60, 16 + 2.0 / 3, "high declination"},
      {30, 85, 2, "near the pole: the correction of right ascension is 4 arcsec"},
  };
  for (const caso& c : casos) {
    elementos_cometa el = cometa_visto_en(t, sol, c.alfa, c.dec, 1.5);
    comparar(t, el, sol, c.nota);
    posicion_geocentrica p = lugar_geocentrico(t, el, sol);
    // 0.01 minute: the bisection, the single-precision z and the correction
    // of right ascension (0.0001 degree / cos(dec), 0.0011 degree at 85).
    EXPECT_NEAR(p.ascension_recta, c.horas, 0.01 / 60) << c.nota;
    EXPECT_NEAR(p.declinacion, c.dec, 0.01 / 60) << c.nota;
  }
}

TEST(LugarGeocentrico, InclinacionCero) {
  // On the ecliptic the declination comes from the obliquity alone:
  // sin(dec) = sin(eps) sin(lambda) for the geocentric longitude lambda.
  const double t = 2455000.5;
  const lugar_sol sol = coordenadas_del_sol(t);
  elementos_cometa el;
  el.campo_e = 0.3;
  el.campo_q = 1.2;
  el.peri = 40;
  el.nodo = 75;
  el.inclina = 0;
  el.dia_juliano_perihelio = t - 30;
  comparar(t, el, sol, "inclination 0");
  posicion_geocentrica p = lugar_geocentrico(t, el, sol);
  double r_helio = 0;
  vector3 h =
      heliocentrico(t - el.dia_juliano_perihelio - double(0.005775f) * p.delta, el, r_helio);
  double lambda = std::atan2(h.y + sol.y_ecliptica, h.x + sol.x_ecliptica);
  double dec = std::asin(std::sin(oblicuidad_2000 * rad) * std::sin(lambda)) / rad;
  EXPECT_NEAR(p.declinacion, dec, tol_grados);
}

TEST(LugarGeocentrico, ElementosCualesquiera) {
  // Dates before and after perihelion, with the Sun of each date; a comet that
  // moves about a degree a day, so a missing or doubled light time shows.
  elementos_cometa el;
  el.campo_e = 0.5;
  el.campo_q = 0.9;
  el.peri = 130.5;
  el.nodo = 250.25;
  el.inclina = 40.1f;
  el.dia_juliano_perihelio = 2451600.5;
  for (double dias : {-120.0, -40.0, -3.0, 0.0, 7.5, 60.0, 300.0}) {
    double t = el.dia_juliano_perihelio + dias;
    comparar(t, el, coordenadas_del_sol(t), "general elements");
  }
  el.inclina = 150;  // retrograde
  for (double dias : {-50.0, 20.0}) {
    double t = el.dia_juliano_perihelio + dias;
    comparar(t, el, coordenadas_del_sol(t), "retrograde");
  }
}

TEST(LugarGeocentrico, FechaDeLaLinea) {
  elementos_cometa el;
  el.campo_e = 0.5;
  el.campo_q = 1;
  el.inclina = 10;
  el.dia_juliano_perihelio = 2451500.5;
  posicion_geocentrica p = lugar_geocentrico(2451545.0, el, coordenadas_del_sol(2451545.0));
  EXPECT_EQ(p.fecha.año, 2000);
  EXPECT_EQ(p.fecha.mes, 1);
  EXPECT_EQ(p.fecha.dia, 1.5);
}

TEST(LugarGeocentrico, FueraDeLimiteDelResolvedor) {
  elementos_cometa el;
  el.campo_e = 1.5;
  el.campo_q = 2;
  el.inclina = 20;
  el.dia_juliano_perihelio = 2451545.0;
  const double t = el.dia_juliano_perihelio + 1000;
  EXPECT_THROW(lugar_geocentrico(t, el, coordenadas_del_sol(t)), fuera_de_limite);
}

}  // namespace
