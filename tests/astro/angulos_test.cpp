// Angle reduction, coordinate conversions and the packed G.MM form.
#include "astro/angulos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "astro/constantes.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;

namespace {

TEST(ReducirAngulo, UnaVuelta) {
  struct caso {
    double grados, radianes;
    const char* nota;
  };
  const caso casos[] = {
      {-90, 1.5 * pi_calculo, "three quarters of a turn"},
      {720, 0, "two whole turns"},
      {-1e-15, 0, "the first fraction rounds to 1: the second pass gives 0"},
      {0, 0, "zero"},
      {45, 0.25 * pi_calculo, "an eighth of a turn"},
      {-1e-6, 2 * pi_calculo - 1e-6 / 180 * pi_calculo, "small negative angle just below a turn"},
  };
  for (const caso& c : casos) {
    double r = reducir_angulo(c.grados);
    // 1e-12 rad: rounding of the turn fraction.
    EXPECT_NEAR(r, c.radianes, 1e-12) << c.nota;
    EXPECT_GE(r, 0) << c.nota;
    EXPECT_LT(r, 2 * pi_calculo) << c.nota;
  }
  EXPECT_EQ(reducir_angulo(720), 0.0);
  EXPECT_EQ(reducir_angulo(-1e-15), 0.0);
}

TEST(PolaresACartesianas, Cuadrantes) {
  const double c30 = std::sqrt(3.0) / 2;
  struct caso {
    double radio, angulo, x, y;
    const char* nota;
  };
  const caso casos[] = {
      {1, 30, c30, 0.5, "first quadrant"},
      {2, 120, -1, 2 * c30, "second quadrant"},
      {1, 210, -c30, -0.5, "third quadrant"},
      {1, -30, c30, -0.5, "-30 is reduced to 330: fourth quadrant"},
      {1, 690, c30, -0.5, "more than a turn"},
      {3, 90, 0, 3, "on the y axis"},
  };
  for (const caso& c : casos) {
    cartesianas p = polares_a_cartesianas(c.radio, c.angulo);
    // 1e-9 of the radius: pi is 3.141592654, 4e-10 above the true value.
    EXPECT_NEAR(p.x, c.x, 1e-9 * c.radio) << c.nota;
    EXPECT_NEAR(p.y, c.y, 1e-9 * c.radio) << c.nota;
  }
  cartesianas casi_cero = polares_a_cartesianas(2.5, -1e-15);
  EXPECT_EQ(casi_cero.x, 2.5) << "a tiny negative angle is taken as 0";
  EXPECT_EQ(casi_cero.y, 0.0);
}

TEST(CartesianasAPolares, AnguloSinReducir) {
  struct caso {
    double x, y, radio, angulo;
    const char* nota;
  };
  const caso casos[] = {
      {-1, -1, std::sqrt(2.0), 225, "third quadrant: 180 + 45"},
      {1, -1, std::sqrt(2.0), -45, "fourth quadrant stays negative"},
      {-1, 1, std::sqrt(2.0), 135, "second quadrant"},
      {-5e-9, 1, 1, -89.9999997135211, "x above -1e-8 counts as non-negative: no 180 added"},
      {-2e-8, 1, 1, 90.00000114591559, "x below -1e-8: 180 added"},
      {0, 2, 2, 90, "positive y axis"},
      {0, -2, 2, -90, "negative y axis"},
      {-0.0, 2, 2, 90, "negative zero is on the axis"},
      {0, 0, 0, 0, "origin"},
      {3, 4, 5, 53.13010235415598, "3-4-5 triangle"},
  };
  for (const caso& c : casos) {
    polares p = cartesianas_a_polares(c.x, c.y);
    EXPECT_NEAR(p.radio, c.radio, 1e-15) << c.nota;
    // 1e-7 degree: covers pi = 3.141592654 (about 3e-8 degree at 270).
    EXPECT_NEAR(p.angulo, c.angulo, 1e-7) << c.nota;
  }
  EXPECT_LT(cartesianas_a_polares(-5e-9, 1).angulo, -89.99999);
}

TEST(CartesianasAEsfericas, CuboUnidad) {
  esfericas e = cartesianas_a_esfericas(1, 1, 1);
  EXPECT_NEAR(e.longitud, 45, 1e-7);                 // 1e-7 degree
  EXPECT_NEAR(e.latitud, 35.264389682754654, 1e-7);  // atan(1/sqrt 2), 1e-7 degree
  EXPECT_NEAR(e.radio, std::sqrt(3.0), 1e-15);
  esfericas sur = cartesianas_a_esfericas(-1, 0.5, -2);
  EXPECT_NEAR(sur.longitud, 180 - 26.56505117707799, 1e-7);
  EXPECT_NEAR(sur.latitud, -60.79406775448314, 1e-7);  // atan(-2 / sqrt 1.25)
  EXPECT_NEAR(sur.radio, std::sqrt(5.25), 1e-15);
}

TEST(GradosAGm, MinutosConElSeisSimple) {
  const double seis = double(0.6f);  // the minutes factor, 0.6000000238418579
  EXPECT_EQ(grados_a_gm(12.5), 12 + 0.5 * seis);
  EXPECT_GT(grados_a_gm(12.5), 12.30);
  EXPECT_EQ(grados_a_gm(0.999), 0.999 * seis);
  EXPECT_GT(grados_a_gm(0.999), 0.599);
  EXPECT_EQ(grados_a_gm(23), 23.0);
  EXPECT_NEAR(grados_a_gm(5.75), 5.45, 1e-7);  // 5 h 45 min, 1e-7 of a G.MM unit
}

TEST(CosYSin, LosBitsDeCosYDeSin) {
  // One sincos gives what std::cos and std::sin give, bit for bit, over the
  // quadrant's angles the conversions take and well beyond.
  double (*volatile coseno)(double) = std::cos;
  double (*volatile seno)(double) = std::sin;
  int distintos = 0, casos = 0;
  for (double x = -40; x < 40; x += 0.000731) {
    coseno_y_seno cs = cos_y_sin(x);
    ++casos;
    if (cs.coseno != coseno(x) || cs.seno != seno(x)) ++distintos;
  }
  EXPECT_EQ(distintos, 0) << "of " << casos;
}

TEST(PolaresACartesianas, UnAnguloPreparadoDaLosMismosBits) {
  // The quadrant rule as written, each sine and cosine taken on the spot,
  // against a prepared angle used with many radii.
  double (*volatile coseno)(double) = std::cos;
  double (*volatile seno)(double) = std::sin;
  for (double angulo : {0.0, 12.3456789, 89.99, 90.0, 135.5, 210.0, 300.25, -30.0, -1e-15, 725.0}) {
    const angulo_preparado a = preparar_angulo(angulo);
    double b = (angulo / 360 - std::floor(angulo / 360)) * 360;
    if (b == 360) b = 0;
    double cuadrante = std::floor(b / 90) + 1;
    double c = (b / 90 - std::floor(b / 90)) * 90;
    for (double radio : {0.0, 1e-3, 0.7, 5.0, -2.5, 1e5}) {
      double p = radio * coseno(c / (180 / pi_calculo)), s = radio * seno(c / (180 / pi_calculo));
      cartesianas esperado = cuadrante > 3.9999899864196777   ? cartesianas{s, -p}
                             : cuadrante > 2.9999899864196777 ? cartesianas{-p, -s}
                             : cuadrante > 1.9999899864196777 ? cartesianas{-s, p}
                                                              : cartesianas{p, s};
      cartesianas xy = polares_a_cartesianas(radio, a);
      EXPECT_EQ(xy.x, esperado.x) << angulo << " " << radio;
      EXPECT_EQ(xy.y, esperado.y) << angulo << " " << radio;
      cartesianas directo = polares_a_cartesianas(radio, angulo);
      EXPECT_EQ(directo.x, esperado.x) << angulo << " " << radio;
      EXPECT_EQ(directo.y, esperado.y) << angulo << " " << radio;
    }
  }
}

}  // namespace

namespace {

// The error code `f` stops with, 0 when it returns.
int codigo_de_error(const std::function<void()>& f) {
  try {
    f();
  } catch (const error_de_ejecucion& e) {
    return e.codigo;
  }
  return 0;
}

TEST(RadioDeCartesianas, LosBitsYLosErroresDeLasEsfericas) {
  // Random points of every scale, the axes, and the quotients that overflow
  // (a y or z far larger than a tiny x): the same radius, or the same stop.
  std::mt19937_64 azar(2000);
  std::uniform_real_distribution<double> uniforme(-1, 1);
  std::uniform_int_distribution<int> escala(-320, 300);
  int distintos = 0;
  for (int k = 0; k < 20000; ++k) {
    double v[3];
    for (double& c : v) c = k % 7 == 0 ? 0.0 : std::ldexp(uniforme(azar), escala(azar));
    double esperado = 0, radio = 0;
    const int error_esperado =
        codigo_de_error([&] { esperado = cartesianas_a_esfericas(v[0], v[1], v[2]).radio; });
    const int error = codigo_de_error([&] { radio = radio_de_cartesianas(v[0], v[1], v[2]); });
    if (error != error_esperado || (error == 0 && radio != esperado)) ++distintos;
  }
  EXPECT_EQ(distintos, 0);
  EXPECT_EQ(codigo_de_error([] { radio_de_cartesianas(1e-300, 1e300, 0); }), 6);
  EXPECT_EQ(radio_de_cartesianas(3, 4, 12), 13);
}

}  // namespace
