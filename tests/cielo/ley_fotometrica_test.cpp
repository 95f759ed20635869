// The fit of H and n against hand calculation: least squares and its
// errors, the clipping of an outlier, the short span of log r, too few
// values.
#include "cielo/ley_fotometrica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace cielo;

namespace {

using cielo::punto_fotometrico;

// y = 10 + 10 x (H = 10, n = 4) at x = log10 r, plus `e`.
std::vector<punto_fotometrico> puntos(const std::vector<double>& x, const std::vector<double>& e) {
  std::vector<punto_fotometrico> p;
  for (std::size_t i = 0; i < x.size(); ++i) p.push_back({x[i], 10 + 10 * x[i] + e[i]});
  return p;
}

TEST(LeyFotometrica, MinimosCuadradosComoAMano) {
  // With 2.5 x = 0, .25, .5, .75, 1 and e = .1, -.1, 0, .1, -.1: Sxx = .625,
  // the slope 4 - .05 / .625 = 3.92, H = 12 - 3.92 * .5 = 10.04, residuals
  // .06, -.12, 0, .12, -.06 (sum of squares .036, variance .036 / 3 = .012),
  // n error sqrt(.012 / .625), H error sqrt(.012 (1/5 + .25 / .625)), rms
  // sqrt(.036 / 5).
  auto ley = cielo::ajustar_ley(puntos({0, .1, .2, .3, .4}, {.1, -.1, 0, .1, -.1}), 1.6);
  ASSERT_TRUE(ley);
  EXPECT_FALSE(ley->n_fijo);
  EXPECT_NEAR(ley->n, 3.92, 1e-12);
  EXPECT_NEAR(ley->h, 10.04, 1e-12);
  EXPECT_NEAR(ley->n_error, std::sqrt(0.012 / 0.625), 1e-12);
  EXPECT_NEAR(ley->h_error, std::sqrt(0.0072), 1e-12);
  EXPECT_NEAR(ley->rms, std::sqrt(0.0072), 1e-12);
  EXPECT_EQ(ley->usados_cuantos, 5u);
}

TEST(LeyFotometrica, UnValorLejanoSeRechazaYElRestoDaLaLey) {
  // Exact values but one 3 magnitudes off: the first fit leaves it beyond 3
  // robust deviations, the second is exact.
  auto ley = cielo::ajustar_ley(puntos({0, .1, .2, .3, .4, .5, .6}, {0, 0, 0, 3, 0, 0, 0}), 1.6);
  ASSERT_TRUE(ley);
  EXPECT_NEAR(ley->h, 10, 1e-9);
  EXPECT_NEAR(ley->n, 4, 1e-9);
  EXPECT_EQ(ley->usados, (std::vector<bool>{true, true, true, false, true, true, true}));
  EXPECT_NEAR(ley->rms, 0, 1e-9);
}

TEST(LeyFotometrica, TramoCortoFijaN) {
  // log10 r over .04 only: n = 1.6 held.
  const std::vector<double> x = {0, .01, .02, .03, .04}, e = {.1, -.1, .2, -.2, 0};
  auto ley = cielo::ajustar_ley(puntos(x, e), 1.6);
  ASSERT_TRUE(ley);
  EXPECT_TRUE(ley->n_fijo);
  EXPECT_EQ(ley->n, 1.6);
  EXPECT_NEAR(ley->amplitud_log_r, 0.04, 1e-15);
  // With n = 1.6 the slope term is 4 x: H is the mean of y - 4 x = 10 + 6 x +
  // e, 10 + 6 * .02 = 10.12; the residuals 6 (x - .02) + e are -.02, -.16,
  // .2, -.14, .12: variance (.0004 + .0256 + .04 + .0196 + .0144) / 4 =
  // .025, H error sqrt(.025 / 5).
  EXPECT_NEAR(ley->h, 10.12, 1e-12);
  EXPECT_NEAR(ley->h_error, std::sqrt(0.025 / 5), 1e-12);
}

TEST(LeyFotometrica, TramoCortoTrasElCorteFijaNEntreLosQueQuedan) {
  // Seven values over .35 in log10 r, but the two far ones 3 magnitudes off
  // on either side: the free fit leaves them out, and the five kept span .02
  // only (free, their noise would give n = 2.4). H alone among the five,
  // n = 1.6: the mean of y - 4 x = 10 + 6 x + e, 10 + 6 * .01 + .05 / 5 =
  // 10.07; residuals .03, -.14, .04, .12, -.05, all within 3 * 0.1.
  const std::vector<double> x = {0, .005, .01, .015, .02, .3, .35};
  const std::vector<double> e = {.1, -.1, .05, .1, -.1, 3, -3};
  auto ley = cielo::ajustar_ley(puntos(x, e), 1.6);
  ASSERT_TRUE(ley);
  EXPECT_TRUE(ley->n_fijo);
  EXPECT_EQ(ley->n, 1.6);
  EXPECT_NEAR(ley->h, 10.07, 1e-12);
  EXPECT_EQ(ley->usados, (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_NEAR(ley->amplitud_log_r, 0.02, 1e-15);
}

TEST(LeyFotometrica, PocosValoresNoAjustan) {
  EXPECT_FALSE(cielo::ajustar_ley(puntos({0, .1, .2, .3}, {0, 0, 0, 0}), 1.6));
}

TEST(LeyFotometrica, MagnitudReducida) {
  EXPECT_DOUBLE_EQ(cielo::magnitud_reducida(12, 10), 7);
  EXPECT_DOUBLE_EQ(cielo::magnitud_reducida(12, 0.1), 17);
}

}  // namespace

namespace {

TEST(LeyFotometrica, UnValorPorObservadorYNoche) {
  // r = 1: the reduced magnitudes alone. AAA's two values of one night (a
  // Julian day runs noon to noon UT: 2461000.6 and 2461000.9) are one value,
  // their mean 10.1, and its value after the next noon another; two values
  // without an observer are two.
  std::vector<cielo::valor_reducido> v = {
      {2461000.6, 1, 10.0, "AAA"}, {2461000.9, 1, 10.2, "AAA"}, {2461001.1, 1, 10.1, "AAA"},
      {2461000.7, 1, 10.1, "BBB"}, {2461000.8, 1, 10.1, ""},    {2461000.8, 1, 10.1, ""},
  };
  const cielo::ajuste_por_noches a = cielo::ajustar_por_noches(v, 1.6);
  EXPECT_EQ(a.noches, 5u);
  EXPECT_EQ(a.noche_de[0], a.noche_de[1]);
  EXPECT_NE(a.noche_de[1], a.noche_de[2]);
  EXPECT_NE(a.noche_de[4], a.noche_de[5]);
  ASSERT_TRUE(a.ley);
  EXPECT_TRUE(a.ley->n_fijo);  // one r
  EXPECT_NEAR(a.ley->h, 10.1, 1e-12);
  EXPECT_NEAR(a.ley->rms, 0, 1e-12);
}

}  // namespace
