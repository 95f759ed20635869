// The projections of the finder charts against the textbook formulas worked
// by hand (gnomonic: a place d degrees north of the centre stands at tan d;
// stereographic: at 2 tan(d/2)), and the separation, position angle and
// offset of two places.
#include "dibujo/proyeccion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cielo/esfera.h"

using namespace cielo;
using namespace dibujo;

namespace {

constexpr double tolerancia_plano = 1e-9;    // units of the tangent plane (radians at the centre)
constexpr double tolerancia_grados = 1e-9;   // degrees, some 4 microarcseconds
const double grado = std::acos(-1.0) / 180;  // radians

TEST(Proyeccion, CoordenadasEstandarAMano) {
  const struct {
    tipo_proyeccion tipo;
    double ar0, dec0, ar, dec, xi, eta;
  } casos[] = {
      {tipo_proyeccion::gnomonica, 0, 0, 0, 10, 0, std::tan(10 * grado)},
      {tipo_proyeccion::gnomonica, 0, 0, 10, 0, std::tan(10 * grado), 0},
      {tipo_proyeccion::gnomonica, 0, 0, 350, 0, -std::tan(10 * grado), 0},
      {tipo_proyeccion::gnomonica, 90, 60, 90, 70, 0, std::tan(10 * grado)},
      {tipo_proyeccion::gnomonica, 90, 60, 270, 80, 0, std::tan(40 * grado)},  // across the pole
      {tipo_proyeccion::estereografica, 0, 0, 0, 10, 0, 2 * std::tan(5 * grado)},
      {tipo_proyeccion::estereografica, 0, 0, 100, 0, 2 * std::tan(50 * grado), 0},
      {tipo_proyeccion::estereografica, 200, -30, 200, -90, 0, -2 * std::tan(30 * grado)},
  };
  for (const auto& c : casos) {
    const proyeccion p = hacer_proyeccion(c.tipo, c.ar0, c.dec0, 1, 0, 0, false);
    double xi, eta;
    ASSERT_TRUE(al_plano(p, c.ar, c.dec, xi, eta)) << c.ar << " " << c.dec;
    EXPECT_NEAR(xi, c.xi, tolerancia_plano) << c.ar << " " << c.dec;
    EXPECT_NEAR(eta, c.eta, tolerancia_plano) << c.ar << " " << c.dec;
    double ar, dec;
    del_plano(p, xi, eta, ar, dec);
    EXPECT_NEAR(dec, c.dec, tolerancia_grados);
    if (std::abs(c.dec) < 90) {
      EXPECT_NEAR(std::remainder(ar - c.ar, 360.0), 0, tolerancia_grados);
    }
  }
}

TEST(Proyeccion, EsteALaIzquierdaYEnEspejo) {
  // 200 px per unit, centre at (300, 200): a place one degree east is
  // 200 tan(1 deg) = 3.4911 px to the left, or to the right in the mirror.
  for (bool espejo : {false, true}) {
    const proyeccion p =
        hacer_proyeccion(tipo_proyeccion::gnomonica, 120, 0, 200, 300, 200, espejo);
    double x, y;
    ASSERT_TRUE(proyectar(p, 121, 0, x, y));
    EXPECT_NEAR(x, espejo ? 303.4911 : 296.5089, 1e-4);
    EXPECT_NEAR(y, 200, 1e-9);
    ASSERT_TRUE(proyectar(p, 120, 1, x, y));
    EXPECT_NEAR(y, 196.5089, 1e-4);  // north is up
  }
}

TEST(Proyeccion, LugaresQueNoSeDibujan) {
  const proyeccion g = hacer_proyeccion(tipo_proyeccion::gnomonica, 0, 0, 1, 0, 0, false);
  const proyeccion e = hacer_proyeccion(tipo_proyeccion::estereografica, 0, 0, 1, 0, 0, false);
  double xi, eta;
  EXPECT_TRUE(al_plano(g, 89, 0, xi, eta));
  EXPECT_FALSE(al_plano(g, 90, 0, xi, eta));
  EXPECT_FALSE(al_plano(g, 180, 0, xi, eta));
  EXPECT_TRUE(al_plano(e, 149, 0, xi, eta));
  EXPECT_FALSE(al_plano(e, 151, 0, xi, eta));
}

TEST(Proyeccion, SeparacionYAnguloDePosicion) {
  EXPECT_NEAR(separacion_grados(0, 0, 90, 0), 90, tolerancia_grados);
  EXPECT_NEAR(separacion_grados(10, 89, 190, 89), 2, tolerancia_grados);  // across the pole
  EXPECT_NEAR(separacion_grados(0, 0, 0, 1e-6), 1e-6, 1e-12);
  const struct {
    double ar, dec, angulo;
  } casos[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {359, 0, 270}, {180, 80, 0}};
  for (const auto& c : casos)
    EXPECT_NEAR(angulo_de_posicion(0, 0, c.ar, c.dec), c.angulo, 1e-7) << c.ar;
  double ar, dec;
  desplazar(0, 0, 90, 10, ar, dec);
  EXPECT_NEAR(ar, 10, tolerancia_grados);
  EXPECT_NEAR(dec, 0, tolerancia_grados);
  desplazar(30, 50, 0, 10, ar, dec);
  EXPECT_NEAR(ar, 30, tolerancia_grados);
  EXPECT_NEAR(dec, 60, tolerancia_grados);
}

TEST(Proyeccion, SeparacionDeDirecciones) {
  // The same angles from vectors of any length: by hand, the angle between
  // (1, 0, 0) and (cos t, sin t, 0) is t. Toward the antipode the haversine
  // keeps some 2e-8 radian (4 milliarcseconds).
  const double t = 1e-6 * grado;
  const struct {
    vector3 a, b;
    double grados, tolerancia;
  } casos[] = {
      {{2, 0, 0}, {0, 3, 0}, 90, tolerancia_grados},
      {{1, 0, 0}, {0, 0, -0.5}, 90, tolerancia_grados},
      {{1, 0, 0}, {std::cos(t), std::sin(t), 0}, 1e-6, 1e-12},
      {{1, 1, 1}, {-1, -1, -1}, 180, 2e-8 / grado},
      {{1, 0, 0}, {-std::cos(t), std::sin(t), 0}, 180 - 1e-6, 2e-8 / grado},
  };
  for (const auto& c : casos)
    EXPECT_NEAR(separacion_grados(c.a, c.b), c.grados, c.tolerancia) << c.grados;
}

}  // namespace
