// A body's day at the site and its motion on the sky, by hand calculation:
// the rising, transit and setting of a fixed direction, the position angles,
// the motion between two places and the tail's angle.
#include "cielo/paso_diario.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cielo/constantes.h"
#include "cielo/horizonte.h"
#include "cielo/movimiento.h"

using namespace astro;
using namespace cielo;

namespace {

constexpr double segundo = 1.0 / 86400;  // day

TEST(PasoDiario, EstrellaFijaPorCalculoAMano) {
  // A fixed direction far away, given of date (the transposed
  // precession-nutation takes it to J2000), without aberration. On the
  // equator a body at declination 0 is above -34' for an hour angle of
  // acos(sin(-34')) = 90.5667 degrees each side of the meridian: 43353.3 s
  // of UT at the Earth's turning rate. From 45 N a body at +89 is always
  // up, one at -89 never rises.
  double jd = 2461421.5;
  auto paso = [&](double latitud, double declinacion) {
    instante_del_cielo i = instante_en(jd, {latitud, 0, 0});
    i.tierra = {};
    i.velocidad_de_fecha = {};
    vector3 de_fecha = desde_esfericas(1.0, declinacion * radianes_por_grado_completo, 1e9);
    vector3 j2000{};
    const matriz3& m = i.precesion_nutacion;
    j2000 = {m[0][0] * de_fecha.x + m[1][0] * de_fecha.y + m[2][0] * de_fecha.z,
             m[0][1] * de_fecha.x + m[1][1] * de_fecha.y + m[2][1] * de_fecha.z,
             m[0][2] * de_fecha.x + m[1][2] * de_fecha.y + m[2][2] * de_fecha.z};
    return paso_del_dia([&](double) { return j2000; }, i, jd);
  };
  paso_diario ecuador = paso(0, 0);
  ASSERT_EQ(ecuador.clase, clase_de_paso::sale_y_se_pone);
  EXPECT_NEAR(ecuador.puesta - ecuador.salida, 43353.3 * segundo, 1 * segundo);
  EXPECT_NEAR(ecuador.transito - ecuador.salida, 43353.3 / 2 * segundo, 1 * segundo);
  EXPECT_GE(ecuador.transito, jd);
  EXPECT_LT(ecuador.transito, jd + 1);
  EXPECT_EQ(paso(45, 89).clase, clase_de_paso::siempre_arriba);
  EXPECT_EQ(paso(45, -89).clase, clase_de_paso::nunca_sale);
}

TEST(Movimiento, AngulosDePosicionAMano) {
  // At right ascension 0, declination 0 north is +z and east is +y.
  vector3 lugar{2, 0, 0};
  EXPECT_NEAR(angulo_de_posicion(lugar, {0, 0, 1}), 0, 1e-12);
  EXPECT_NEAR(angulo_de_posicion(lugar, {0, 1, 0}), 90, 1e-12);
  EXPECT_NEAR(angulo_de_posicion(lugar, {0, 0, -1}), 180, 1e-12);
  EXPECT_NEAR(angulo_de_posicion(lugar, {0, -1, 1}), 315, 1e-12);
  // 1 arcminute north-east in 2 hours: 30" an hour at 45 degrees.
  double a = 1.0 / 60 / std::sqrt(2.0) * radianes_por_grado_completo;
  movimiento_en_el_cielo m = movimiento_entre({1, -a / 2, -a / 2}, {1, a / 2, a / 2}, 2);
  EXPECT_NEAR(m.segundos_por_hora, 30, 1e-6);
  EXPECT_NEAR(m.angulo, 45, 1e-6);
  // The Sun straight south of a comet (seen from the Earth): the tail
  // points north; the Sun to its west: the tail points east.
  EXPECT_NEAR(angulo_de_la_cola({2, 0, 0}, {1, 0, -1}), 0, 1e-12);
  EXPECT_NEAR(angulo_de_la_cola({2, 0, 0}, {1, -1, 0}), 90, 1e-12);
}

}  // namespace
