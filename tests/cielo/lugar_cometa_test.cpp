// The companions' comet places against the frozen reference of
// referencia/lugar_cometa.csv (written by referencia/lugar_cometa.py: a
// first-principles chain on astropy's eraEpv00 Earth, PyEphem, and astropy's
// apparent place of date).
#include "cielo/lugar_cometa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cielo/astros.h"
#include "cielo/constantes.h"
#include "cielo/esfera.h"
#include "cielo/horizonte.h"
#include "comun/referencia.h"

using namespace cielo;

namespace {

constexpr double segundo = 1.0 / 3600;  // degree
// The first-principles chain is the same astronomy as ours: what is left is
// the light time's convergence, the Sun's motion over it taken linear (under
// 0.001" at 10 AU) and the rounding of the fixture's digits (1e-9 degree).
constexpr double tolerancia_astrometrica = 0.05 * segundo;
// PyEphem's Earth is VSOP87 cut to about 1": 1" in the place seen from 1 AU,
// more for a comet nearer the Earth (C/2022 E3 at 0.29 AU).
constexpr double tolerancia_pyephem = 1.0 * segundo;
constexpr double tolerancia_pyephem_cercano = 3.0 * segundo;
// astropy's apparent place of date adds the diurnal aberration (under
// 0.32") that ours leaves out, and takes UT1 from its tables where ours
// takes UTC (the site's vector 0.9 s of the Earth's turn off: under 0.01").
constexpr double tolerancia_de_fecha = 0.4 * segundo;
// The fixture's site.
const sitio madrid{40.4, -3.7, 650};
constexpr double tt_menos_utc_dias = 69.184 / 86400;

using apoyo::numero_de;

elementos_conica conica(const apoyo::fila_csv& f) {
  return {numero_de(f, "q"),    numero_de(f, "e"),    numero_de(f, "i"),
          numero_de(f, "nodo"), numero_de(f, "peri"), numero_de(f, "tp")};
}

std::vector<apoyo::fila_csv> filas() {
  return apoyo::leer_filas_csv(std::string(EFEMERIDES_FUENTES) +
                               "/tests/cielo/referencia/lugar_cometa.csv");
}

double grados_de(double ar_h) { return ar_h * grados_por_hora; }

TEST(LugarCometa, ComoLaReferenciaIndependienteYPyEphem) {
  const auto referencia = filas();
  ASSERT_GE(referencia.size(), 25u);
  double peor = 0, peor_pyephem = 0;
  for (const apoyo::fila_csv& f : referencia) {
    const double jd = numero_de(f, "jd_tt");
    SCOPED_TRACE(f.at("nombre") + " " + f.at("jd_tt"));
    const elementos_conica c = conica(f);
    ASSERT_TRUE(conica_valida(c));
    const lugar_cometa l = lugar_del_cometa(c, jd, movimiento_de_la_tierra(jd));
    const lugar_ecuatorial e = ecuatorial_de(l.astrometrico);
    const double ar = grados_de(e.ascension_recta_h), dec = e.declinacion_g;
    const double d = separacion_grados(ar, dec, numero_de(f, "ar"), numero_de(f, "dec"));
    EXPECT_LT(d, tolerancia_astrometrica);
    EXPECT_NEAR(l.delta, numero_de(f, "delta"), 1e-9);
    EXPECT_NEAR(l.r, numero_de(f, "r"), 1e-9);
    peor = std::max(peor, d);
    // PyEphem's own solver leaves Hale-Bopp's ellipse (e = 0.995, 48 AU
    // out) 0.026 AU short of its distance from the Sun, 15" to 20" off on
    // the sky, and the hand-made parabola a day after its passage at 0.005
    // AU 21" off, where the first-principles chain (Kepler's and Barker's
    // equations) agrees with ours within 0.0001".
    if ((c.e > 0.99 && c.e < 1) || c.q < 0.01) continue;
    const double dp =
        separacion_grados(ar, dec, numero_de(f, "ar_pyephem"), numero_de(f, "dec_pyephem"));
    EXPECT_LT(dp, l.delta < 0.5 ? tolerancia_pyephem_cercano : tolerancia_pyephem);
    peor_pyephem = std::max(peor_pyephem, dp);
  }
  std::printf(
      "astrometric J2000: worst %.4f\" from the first-principles chain, %.2f\" from "
      "PyEphem\n",
      peor / segundo, peor_pyephem / segundo);
}

TEST(LugarCometa, AparenteDeFechaComoAstropy) {
  double peor = 0;
  for (const apoyo::fila_csv& f : filas()) {
    const double jd = numero_de(f, "jd_tt");
    SCOPED_TRACE(f.at("nombre") + " " + f.at("jd_tt"));
    const instante_del_cielo i = instante_en(jd - tt_menos_utc_dias, madrid);
    astro::elementos_cometa e;
    const elementos_conica c = conica(f);
    e.campo_q = c.q, e.campo_e = c.e, e.inclina = float(c.i), e.nodo = c.nodo, e.peri = c.peri;
    e.dia_juliano_perihelio = c.tp;
    // The inclination as the catalogue holds it (single precision, 0.02"
    // at most) is the fixture's within its rounding.
    const lugar_ecuatorial de_fecha =
        ecuatorial_de(topocentrico_de_fecha(cometa_astrometrico(e, i), i));
    const double d =
        separacion_grados(grados_de(de_fecha.ascension_recta_h), de_fecha.declinacion_g,
                          numero_de(f, "ar_fecha"), numero_de(f, "dec_fecha"));
    EXPECT_LT(d, tolerancia_de_fecha);
    peor = std::max(peor, d);
  }
  std::printf("apparent of date from the site: worst %.3f\" from astropy\n", peor / segundo);
}

TEST(LugarCometa, ConicasExtremas) {
  // e from 0 to 10 and q down to 0.001 AU, at perihelion and far from it:
  // the place is finite, no nearer the Sun than q, and the light time has
  // converged: the comet's distance from the Sun is the conic's at the
  // instant the light left it (the comet at 0.001 AU moves 0.77 AU a day:
  // 1e-12 day of light time is 1e-12 AU).
  constexpr double jd = 2461420.5, dias_luz_por_ua = 499.004783836 / 86400;
  const movimiento_tierra tierra = movimiento_de_la_tierra(jd);
  for (double e : {0.0, 0.5, 0.999999, 1.0, 1.000001, 2.0, 10.0})
    for (double q : {0.001, 1.0, 30.0})
      for (double dias : {0.0, 3.0, -400.0, 40000.0}) {
        SCOPED_TRACE(std::to_string(e) + " " + std::to_string(q) + " " + std::to_string(dias));
        const elementos_conica c{q, e, 40, 100, 200, jd - dias};
        const lugar_cometa l = lugar_del_cometa(c, jd, tierra);
        ASSERT_TRUE(std::isfinite(l.delta) && std::isfinite(l.r));
        EXPECT_GE(l.r, q * (1 - 1e-12));
        const vector3 r = estado_de_elementos(c, jd - l.delta * dias_luz_por_ua, mu_sol()).r;
        EXPECT_NEAR(std::sqrt(escalar(r, r)), l.r, 1e-10 * (1 + l.r));
      }
  EXPECT_FALSE(conica_valida({0, 0.5, 10, 0, 0, jd}));
  EXPECT_FALSE(conica_valida({1, -0.1, 10, 0, 0, jd}));
  EXPECT_FALSE(conica_valida({1, 0.5, NAN, 0, 0, jd}));
}

TEST(TablaTierra, ComoEraEpv00) {
  // Within the table the Earth interpolated differs from eraEpv00's by
  // under 1e-10 AU (0.00002" seen from 1 AU) and its velocity by 2e-9 of c
  // (0.0004" of aberration).
  const tabla_tierra t = tabular_tierra(2461400.2, 2461410.7);
  double peor = 0, peor_v = 0;
  for (double jd = 2461400.2; jd <= 2461410.7; jd += 0.0731) {
    const movimiento_tierra a = tierra_en(&t, jd), b = movimiento_de_la_tierra(jd);
    const vector3 d = a.posicion - b.posicion, dv = a.velocidad - b.velocidad;
    peor = std::max(peor, std::sqrt(escalar(d, d)));
    peor_v = std::max(peor_v, std::sqrt(escalar(dv, dv)));
  }
  EXPECT_LT(peor, 1e-10);
  EXPECT_LT(peor_v, 2e-9);
  // Outside it, eraEpv00 itself.
  const movimiento_tierra fuera = tierra_en(&t, 2461500.3);
  EXPECT_EQ(fuera.posicion.x, movimiento_de_la_tierra(2461500.3).posicion.x);
}

}  // namespace
