// The observer's numbers against worked examples and hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "cielo/busqueda.h"
#include "cielo/constantes.h"
#include "cielo/horizonte.h"
#include "cielo/lugar_de_fecha.h"
#include "cielo/sitio.h"
#include "cielo/tiempo.h"

using namespace astro;
using namespace cielo;

namespace {

TEST(Tiempo, SidereoDeLosEjemplosDeMeeus) {
  // Meeus, Astronomical Algorithms, example 12.a: 1987 April 10 at 0 h UT,
  // mean 13h10m46.3668s, apparent 13h10m46.1351s (nutation in longitude
  // -3.788", obliquity 23 26' 36.85"): 197.692229 degrees, by the IAU 1982
  // sidereal time and the 1994 equation of the equinoxes. The IAU 2006/2000A
  // models put it 0.056" later (ERFA: eraGst94 197.6922299, eraGst06a
  // 197.6922454 degrees), within 0.06" of Meeus's.
  EXPECT_NEAR(tiempo_sidereo_aparente(2446895.5), 197.692229, 0.06 / 3600);
}

TEST(Tiempo, TTMenosUTCDeLaTablaYDelModelo) {
  // TAI - UTC 10 s from 1972 January 1, 37 s from 2017 January 1; the last
  // value holds after the table (2027); before 1960 the Delta T model.
  struct caso {
    double dia_juliano_utc, segundos;
  } casos[] = {{2441317.5, 42.184},  // 1972-01-01
               {2457753.5, 68.184},  // 2016-12-31
               {2457754.5, 69.184},  // 2017-01-01
               {2461406.5, 69.184},  // 2027-01-01
               {2433282.5, 29.07}};  // 1950-01-01, Espenak-Meeus
  for (const caso& c : casos)
    EXPECT_NEAR(tt_menos_utc_segundos(c.dia_juliano_utc), c.segundos, 0.05) << c.dia_juliano_utc;
  EXPECT_NEAR((dia_juliano_tt(2461406.5) - 2461406.5) * 86400, 69.184, 1e-4);
}

TEST(Tiempo, DeltaTDeLasExpresiones) {
  // The polynomials at their origins (Espenak and Meeus): 2000.0 gives
  // 63.86 s, 1950.0 29.07 s, 1975.0 45.45 s; 2100 the 2050-2150 form
  // -20 + 32 (2.8)^2 - 0.5628 x 50 = 202.74 s.
  struct caso {
    double dia_juliano, segundos;
  } casos[] = {{2451544.5, 63.86}, {2433282.5, 29.07}, {2442413.5, 45.45}, {2488069.5, 202.74}};
  for (const caso& c : casos) EXPECT_NEAR(delta_t_segundos(c.dia_juliano), c.segundos, 0.05);
}

TEST(LugarDeFecha, EjemploDeMeeus) {
  // Meeus, example 23.a: theta Persei, J2000 alpha 41.054063, delta
  // 49.227750 (proper motion applied), apparent place of 2028 November
  // 13.19 TT: 2h46m14.390s, +49 21' 07.45" = 41.559958, 49.352069 degrees.
  // Meeus takes the nutation's main terms and the aberration of Ron and
  // Vondrak, within 0.1"; the Sun's light deflection (0.004" there) is not
  // in his.
  double a = 41.054063 * radianes_por_grado_completo, d = 49.227750 * radianes_por_grado_completo;
  double tt = 2462088.69;
  movimiento_tierra m = movimiento_de_la_tierra(tt);
  matriz3 pn = matriz_precesion_nutacion(tt);
  vector3 v = con_aberracion(producto(pn, desde_esfericas(a, d, 1)), producto(pn, m.velocidad), m);
  constexpr double segundo_de_arco = 1.0 / 3600;
  EXPECT_NEAR(std::atan2(v.y, v.x) * grados_por_radian_completo, 41.559958, 0.2 * segundo_de_arco);
  EXPECT_NEAR(std::asin(v.z) * grados_por_radian_completo, 49.352069, 0.2 * segundo_de_arco);
}

TEST(Sitio, PalomarDelEjemploDeMeeus) {
  // Meeus, example 11.a: latitude +33 21' 22", height 1706 m.
  coordenadas_geocentricas_sitio g = coordenadas_geocentricas({33.356111, -116.8625, 1706});
  EXPECT_NEAR(g.rho_seno_phi, 0.546861, 1e-6);
  EXPECT_NEAR(g.rho_coseno_phi, 0.836339, 1e-6);
}

TEST(Horizonte, DireccionesConocidas) {
  // At the pole the altitude is the declination of date; at the equator a
  // body on the meridian at declination 0 stands at the zenith, and one at
  // the celestial pole at the north point of the horizon. The bodies are
  // given of date: the transposed precession-nutation takes them back to
  // J2000.
  double jd = 2461421.5;
  auto a_j2000 = [](const instante_del_cielo& i, const vector3& v) {
    matriz3 pt{};
    for (int f = 0; f < 3; ++f)
      for (int c = 0; c < 3; ++c) pt[f][c] = i.precesion_nutacion[c][f];
    return producto(pt, v);
  };
  // Without the Earth's motion the place of date is the geometric one.
  auto sin_aberracion = [](instante_del_cielo i) {
    i.velocidad_de_fecha = {};
    i.tierra = {};
    return i;
  };
  instante_del_cielo polo = sin_aberracion(instante_en(jd, {90, 0, 0}));
  EXPECT_NEAR(horizontal_de(a_j2000(polo, desde_esfericas(1.0, 0.5, 1e6)), polo).altura,
              0.5 * grados_por_radian_completo, 1e-4);
  instante_del_cielo ecuador = sin_aberracion(instante_en(jd, {0, 0, 0}));
  vector3 meridiano = desde_esfericas(ecuador.tiempo_sidereo, 0, 1e6);
  EXPECT_NEAR(horizontal_de(a_j2000(ecuador, meridiano), ecuador).altura, 90, 1e-6);
  lugar_horizontal norte = horizontal_de(a_j2000(ecuador, vector3{0, 0, 1e6}), ecuador);
  EXPECT_NEAR(norte.altura, 0, 1e-6);
  EXPECT_NEAR(std::remainder(norte.azimut, 360), 0, 1e-6);
}

TEST(Horizonte, RefraccionYRumbos) {
  // Saemundsson by hand: 1.02 / tan(10 + 10.3 / 15.11) degrees = 5.408'.
  EXPECT_NEAR(refraccion_estandar(10) * 60, 5.408, 0.005);
  EXPECT_NEAR(refraccion_estandar(-5), refraccion_estandar(-1), 0);
  struct caso {
    double azimut;
    const char* nombre;
  } casos[] = {{0, "N"},    {22.4, "N"}, {22.6, "NE"}, {90, "E"},    {135, "SE"}, {180, "S"},
               {225, "SO"}, {270, "O"},  {315, "NO"},  {337.6, "N"}, {359.9, "N"}};
  for (const caso& c : casos) EXPECT_EQ(rumbo(c.azimut), c.nombre) << c.azimut;
}

// A function sampled at `t` as the window search sees it.
struct muestras {
  std::vector<double> t, f;
  std::function<double(double)> g;
  muestras(double desde, double hasta, int n, std::function<double(double)> funcion) {
    g = funcion;
    for (int i = 0; i <= n; ++i) {
      t.push_back(desde + (hasta - desde) * i / n);
      f.push_back(funcion(t.back()));
    }
  }
  funcion_muestreada m() const { return {t, f, g}; }
};

TEST(Busqueda, CrucesMaximoYTramosEntreMuestras) {
  // cos(2 pi t) - 0.5 on [0, 1]: >= 0 on [0, 1/6] and [5/6, 1]; its greatest
  // value at the ends.
  muestras a(0, 1, 7, [](double t) { return std::cos(2 * pi_completo * t) - 0.5; });
  std::vector<tramo> s = tramos_no_negativos(a.m(), 10);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].inicio, 0);
  EXPECT_NEAR(s[0].fin, 1.0 / 6, precision_cruce);
  EXPECT_NEAR(s[1].inicio, 5.0 / 6, precision_cruce);
  EXPECT_EQ(s[1].fin, 1);
  EXPECT_EQ(instante_del_maximo(a.m(), s[0]), 0);

  // A peak narrower than the step, between samples: 0.01 - 100 (t - 0.5)^2
  // is >= 0 on [0.49, 0.51]; samples 0.12 apart all lie below zero, the
  // nearest (0.44 and 0.56) 0.35 below.
  muestras b(0.2, 1.16, 8, [](double t) { return 0.01 - 100 * (t - 0.5) * (t - 0.5); });
  s = tramos_no_negativos(b.m(), 2);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_NEAR(s[0].inicio, 0.49, precision_cruce);
  EXPECT_NEAR(s[0].fin, 0.51, precision_cruce);
  EXPECT_NEAR(instante_del_maximo(b.m(), s[0]), 0.5, precision_maximo);
  // With a margin below the samples' miss, the peak is not looked for.
  EXPECT_TRUE(tramos_no_negativos(b.m(), 0.3).empty());

  // A dip below zero between samples splits the span in two.
  muestras c(0.2, 1.16, 8, [](double t) { return 100 * (t - 0.5) * (t - 0.5) - 0.01; });
  s = tramos_no_negativos(c.m(), 2);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(s[0].fin, 0.49, precision_cruce);
  EXPECT_NEAR(s[1].inicio, 0.51, precision_cruce);
}

}  // namespace
