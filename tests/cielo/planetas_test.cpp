// The planets' table against eraPlan94 itself, and the theory's span.
#include "cielo/planetas.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace cielo;

namespace {

// Every planet, a year at 0.37-day steps (never on a node): the table's
// places within 1e-8 AU of the theory's, as each step was chosen for.
TEST(Planetas, TablaDentroDeUnaCienMillonesimaDeUa) {
  const double desde = 2460310.5, hasta = desde + 400;
  const cielo::tabla_planetas t = cielo::tabular_planetas(desde, hasta);
  std::array<double, cielo::numero_planetas> peor{};
  for (double jd = desde; jd <= hasta; jd += 0.37) {
    std::array<vector3, cielo::numero_planetas> p;
    cielo::planetas_interpolados(t, jd, p);
    for (int n = 0; n < cielo::numero_planetas; ++n) {
      const cielo::estado d = cielo::planeta_directo(n, jd);
      peor[n] = std::max(peor[n], std::hypot(p[n].x - d.r.x, p[n].y - d.r.y, p[n].z - d.r.z));
    }
  }
  for (int n = 0; n < cielo::numero_planetas; ++n) EXPECT_LT(peor[n], 1e-8) << "planeta " << n;
}

TEST(Planetas, FueraDeLosAnosDeLaTeoria) {
  EXPECT_FALSE(
      cielo::en_tabla(cielo::tabular_planetas(cielo::jd_desde_teoria - 1, 2451545), 2451545));
  EXPECT_FALSE(
      cielo::en_tabla(cielo::tabular_planetas(2451545, cielo::jd_hasta_teoria + 1), 2451545));
  const cielo::tabla_planetas t =
      cielo::tabular_planetas(cielo::jd_desde_teoria, cielo::jd_desde_teoria + 30);
  EXPECT_TRUE(cielo::en_tabla(t, cielo::jd_desde_teoria));
  EXPECT_FALSE(cielo::en_tabla(t, cielo::jd_desde_teoria - 0.5));
}

// A table made on demand gives the bits of the table made whole, read from
// four threads at once in different orders (each node made by whichever
// thread reaches it first), at its ends too; and it is empty where the
// whole one is.
TEST(Planetas, TablaADemandaLosMismosBits) {
  const double desde = 2457754.5, hasta = 2461060.5;  // 2017 to 2026, as 1I's epoch makes it
  const cielo::tabla_planetas entera = cielo::tabular_planetas(desde, hasta);
  const cielo::tabla_planetas a_demanda = cielo::tabular_planetas_a_demanda(desde, hasta);
  std::vector<double> fechas;
  for (double jd = desde; jd < hasta; jd += 7.3) fechas.push_back(jd);
  fechas.push_back(hasta);
  std::atomic<int> distintas{0};
  std::vector<std::thread> hilos;
  for (int h = 0; h < 4; ++h)
    hilos.emplace_back([&, h] {
      for (std::size_t i = 0; i < fechas.size(); ++i) {
        const double jd = fechas[h % 2 ? fechas.size() - 1 - i : (i * (h + 1)) % fechas.size()];
        std::array<vector3, cielo::numero_planetas> p, q;
        cielo::planetas_interpolados(entera, jd, p);
        cielo::planetas_interpolados(a_demanda, jd, q);
        for (int n = 0; n < cielo::numero_planetas; ++n)
          if (p[n].x != q[n].x || p[n].y != q[n].y || p[n].z != q[n].z) ++distintas;
      }
    });
  for (std::thread& t : hilos) t.join();
  EXPECT_EQ(distintas.load(), 0);
  EXPECT_FALSE(cielo::en_tabla(
      cielo::tabular_planetas_a_demanda(cielo::jd_desde_teoria - 1, 2451545), 2451545));
}

// The frame: the ecliptic's pole is the equator's rotated by the obliquity
// 23 26' 21.448"; Jupiter's orbit lies within 1.31 degrees of the ecliptic.
TEST(Planetas, EclipticaJ2000) {
  const double eps = (23 + 26 / 60.0 + 21.448 / 3600) * M_PI / 180;
  const vector3 polo = cielo::ecliptica_de_ecuatorial({0, -std::sin(eps), std::cos(eps)});
  EXPECT_NEAR(polo.z, 1, 1e-15);
  const vector3 vuelta = cielo::ecuatorial_de_ecliptica(polo);
  EXPECT_NEAR(vuelta.y, -std::sin(eps), 1e-15);
  const cielo::estado j = cielo::planeta_directo(4, 2460000.5);
  const double r = std::hypot(j.r.x, j.r.y, j.r.z);
  EXPECT_LT(std::abs(std::asin(j.r.z / r)) * 180 / M_PI, 1.31);
  // The Earth of eraEpv00 is about 1 AU from the Sun, and 4700 km from the
  // barycentre of the Earth and the Moon at most.
  const cielo::estado tierra = cielo::tierra_heliocentrica(2460000.5);
  const vector3 emb = cielo::ecuatorial_de_ecliptica(cielo::planeta_directo(2, 2460000.5).r);
  EXPECT_LT(std::hypot(tierra.r.x - emb.x, tierra.r.y - emb.y, tierra.r.z - emb.z), 6e-5);
}

}  // namespace
