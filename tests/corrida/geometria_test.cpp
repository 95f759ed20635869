// The numbers of a table line against the closed-form geometry of a comet
// standing straight over the Sun's north ecliptic pole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apoyo_corrida.h"
#include "astro/constantes.h"
#include "astro/sol.h"

namespace {

using namespace apoyo_corrida;
using namespace astro;

// The packed G.MM form: whole units, then the minutes / 100.
double empaquetar(double v) {
  double g = std::floor(v);
  return g + (v - g) * 60 / 100;
}

double campo(const std::string& linea, std::size_t desde, std::size_t ancho) {
  return std::stod(linea.substr(desde, ancho));
}

TEST(Geometria, CometaSobreElPoloDeLaEcliptica) {
  apoyo::carpeta_temporal carpeta;
  // At its perihelion time (the start date) the default comet is at the
  // heliocentric ecliptic point (0, 0, q), q = 5 AU, H = 10. The Earth sees
  // it along (xs, ys, q), the Sun's geocentric place plus the comet's.
  escribir_catalogo({cometa{}});
  respuestas r;
  r.numero_efemerides = "1";
  auto c = correr(r);
  ASSERT_EQ(c.pantalla.size(), 6u);
  const std::string& linea = c.pantalla[5];
  ASSERT_EQ(linea.size(), 58u) << linea;

  const double jd = 2461479.5;  // 2027 March 15.0
  lugar_sol sol = coordenadas_del_sol(jd);
  const double q = 5, h = 10, grados = 180 / M_PI;
  const double eps = oblicuidad_2000 / grados;
  double xs = sol.x_ecliptica, ys = sol.y_ecliptica, R = sol.radio_vector;
  double delta = std::sqrt(R * R + q * q);
  double elongacion = std::acos(R / delta) * grados;
  double fase = std::acos(q / delta) * grados;
  double magnitud = h + 5 * std::log10(delta) + 10 * std::log10(q);
  double ye = ys * std::cos(eps) - q * std::sin(eps);
  double ze = ys * std::sin(eps) + q * std::cos(eps);
  double dec = std::asin(ze / delta) * grados;
  double ar = std::fmod(std::atan2(ye, xs) * grados + 360, 360) / 15;

  // Tolerances: during the light time (0.029 day) the comet moves 2.3e-4 AU
  // along its circle, which moves Delta by 5e-5 AU, the declination by 0.16
  // arcminute and the right ascension by 0.03 minute of time; the table cuts
  // each value down to its last decimal (the magnitude is rounded).
  EXPECT_EQ(linea.substr(0, 9), "2027.0315");
  EXPECT_NEAR(campo(linea, 10, 7), empaquetar(ar), 0.0001 + 0.0005);  // packed h.mm
  EXPECT_NEAR(campo(linea, 18, 7), empaquetar(dec), 0.001 + 0.003);   // packed d.mm
  EXPECT_NEAR(campo(linea, 26, 7), delta, 0.001 + 0.0001);            // AU
  EXPECT_EQ(linea.substr(34, 7), "  5.000");                 // r of a circular orbit is its radius
  EXPECT_NEAR(campo(linea, 42, 5), elongacion, 0.1 + 0.01);  // degrees
  EXPECT_NEAR(campo(linea, 48, 5), fase, 0.1 + 0.01);        // degrees
  EXPECT_NEAR(campo(linea, 54, 4), magnitud, 0.05 + 0.001);  // magnitudes
  // the table cuts down: never above the exact value by more than the motion
  EXPECT_LE(campo(linea, 26, 7), delta + 0.0001);
  EXPECT_LE(campo(linea, 42, 5), elongacion + 0.01);
}

}  // namespace
