// Elongation, phase angle and magnitude.
#include "astro/observacion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace astro;

namespace {

// The program's pi (3.141592654) against the true one: its angles differ
// from the exact ones by at most 180 * 4.1e-10 / pi degrees; 1e-7 degree
// (0.4 milliarcsecond) covers that and the rounding.
constexpr double tolerancia_angulo = 1e-7;

TEST(AnguloPorCoseno, ValoresYCasosSinCociente) {
  const struct {
    double c;
    double grados;
  } casos[] = {
      {0.5, 60},
      {-0.5, 120},
      {std::sqrt(3.0) / 2, 30},
      {0, 90},
      {-0.0, 90},
      // a cosine of 1 gives 0, which the +180 rule turns into 180
      {1, 180},
      {1 + 1e-15, 180},
      {-1, 180},
      {-1 - 1e-15, 180},
  };
  for (const auto& c : casos)
    EXPECT_NEAR(angulo_por_coseno(c.c), c.grados, tolerancia_angulo) << c.c;
}

TEST(CantidadesObservacion, TriangulosConocidos) {
  // R = Delta = r = 1: an equilateral triangle, both angles 60 degrees, and
  // the magnitude is H itself.
  observacion o = cantidades_observacion(1, 1, 1, 7.5);
  EXPECT_NEAR(o.elongacion, 60, tolerancia_angulo);
  EXPECT_NEAR(o.angulo_fase, 60, tolerancia_angulo);
  EXPECT_DOUBLE_EQ(o.magnitud_calculada, 7.5);

  // R = 1, Delta = 2, r = sqrt 5: right angle at the Earth; the phase angle is
  // atan(1 / 2); 5 log10 2 + 10 log10 sqrt 5 = 5 log10 10 = 5.
  o = cantidades_observacion(1, 2, std::sqrt(5.0), 3);
  EXPECT_NEAR(o.elongacion, 90, tolerancia_angulo);
  EXPECT_NEAR(o.angulo_fase, std::atan(0.5) * 180 / M_PI, tolerancia_angulo);
  EXPECT_NEAR(o.magnitud_calculada, 8, 1e-12);  // magnitudes

  // Comet beyond the Sun, nearly in line: small elongation, phase angle near
  // 0 (both read from the triangle's law of cosines).
  o = cantidades_observacion(1, 3, 2.1, 0);
  double c_elong = (1 + 9 - 2.1 * 2.1) / (2 * 3.0);
  double c_fase = (2.1 * 2.1 + 9 - 1) / (2 * 2.1 * 3);
  EXPECT_NEAR(o.elongacion, std::acos(c_elong) * 180 / M_PI, tolerancia_angulo);
  EXPECT_NEAR(o.angulo_fase, std::acos(c_fase) * 180 / M_PI, tolerancia_angulo);
  EXPECT_NEAR(o.magnitud_calculada, 5 * std::log10(3.0) + 10 * std::log10(2.1), 1e-12);

  // Opposition: the comet straight behind the Earth gives a cosine of -1 for
  // the elongation (180) and of 1 for the phase angle (0, shown as 180).
  o = cantidades_observacion(1, 1, 2, 0);
  EXPECT_EQ(o.elongacion, 180);
  EXPECT_EQ(o.angulo_fase, 180);
}

}  // namespace
