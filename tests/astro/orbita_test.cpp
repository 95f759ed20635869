// The orbit solver, against Kepler's equation (ellipse) and its hyperbolic
// form solved by Newton's method to 1e-15 in full precision.
#include "astro/orbita.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "astro/constantes.h"
#include "comun/apoyo.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;

namespace {

constexpr double k_gauss = 0.01720209895;

constexpr double dos_pi = 2 * std::numbers::pi;

// The exact place by Newton's method; v in [0, 2 pi).
posicion_orbital lugar_por_newton(double t, double q, double e) {
  double v, r;
  if (e < 1) {
    double a = q / (1 - e);
    double m = std::fmod(k_gauss * t / std::pow(a, 1.5), dos_pi);
    double ee = m + 0.85 * e * (std::sin(m) >= 0 ? 1 : -1);
    for (int i = 0; i < 100; ++i) {
      double d = (ee - e * std::sin(ee) - m) / (1 - e * std::cos(ee));
      ee -= d;
      if (std::fabs(d) < 1e-15) break;
    }
    v = std::atan2(std::sqrt(1 - e * e) * std::sin(ee), std::cos(ee) - e);
    r = a * (1 - e * std::cos(ee));
  } else {
    double a = q / (e - 1);
    double m = k_gauss * t / std::pow(a, 1.5);
    double h = std::asinh(m / e);
    for (int i = 0; i < 200; ++i) {
      double d = (e * std::sinh(h) - h - m) / (e * std::cosh(h) - 1);
      h -= d;
      if (std::fabs(d) < 1e-15) break;
    }
    v = 2 * std::atan(std::sqrt((e + 1) / (e - 1)) * std::tanh(h / 2));
    r = a * (e * std::cosh(h) - 1);
  }
  if (v < 0) v += dos_pi;
  return {v, r};
}

// a - b for two anomalies, in (-pi, pi].
double diferencia(double a, double b) {
  double d = std::fmod(a - b, dos_pi);
  if (d > std::numbers::pi) d -= dos_pi;
  if (d <= -std::numbers::pi) d += dos_pi;
  return d;
}

struct caso {
  double t, q, e;
  const char* nota;
};

void comprobar_rango(const posicion_orbital& p, const char* nota) {
  EXPECT_GE(p.v, 0) << nota;
  EXPECT_LT(p.v, 2 * pi_calculo) << nota;
}

// The near-parabolic method keeps v within 5e-8 rad of the exact anomaly over
// its range; the bisection misses by up to 1.9e-7 rad in E, which becomes
// about 1e-6 rad in v near perihelion at e = 0.95.
constexpr double tol_casi_parabolico_v = 1e-7;  // radians
constexpr double tol_casi_parabolico_r = 2e-7;  // of r (2e-7 AU per AU)

TEST(PosicionEnOrbita, CasiParabolicoDesdeElCeroNoventaYCincoSimple) {
  // e = 0.95 lies above the single-precision threshold 0.949999988.
  const caso casos[] = {
      {5, 1, 0.95, "e = 0.95, 5 days"},
      {20, 1, 0.95, "e = 0.95, 20 days"},
      {50, 1, 0.95, "e = 0.95, 50 days"},
      {100, 1, 0.95, "e = 0.95, 100 days"},
      {-20, 1, 0.95, "e = 0.95, before perihelion"},
      {50, 0.5, 0.97, "ellipse e = 0.97"},
      {100, 1, 0.99999999, "parabola-like"},
      {1e4, 1, 0.99999999, "parabola-like, far out"},
      {100, 2, 1.5, "hyperbola near perihelion"},
      {300, 2, 1.5, "hyperbola, a few hundred days out"},
  };
  for (const caso& c : casos) {
    posicion_orbital p = posicion_en_orbita(c.t, c.q, c.e);
    posicion_orbital ref = lugar_por_newton(c.t, c.q, c.e);
    EXPECT_NEAR(diferencia(p.v, ref.v), 0, tol_casi_parabolico_v) << c.nota;
    EXPECT_NEAR(p.r, ref.r, tol_casi_parabolico_r * ref.r) << c.nota;
    comprobar_rango(p, c.nota);
  }
}

TEST(PosicionEnOrbita, BajoElUmbralSimpleBiseccion) {
  // 0.9499999 is below the single-precision 0.95: the bisection solves it,
  // and its resolution shows against the tolerance that the series meets.
  double peor = 0;
  for (double t : {5.0, 20.0, 50.0, 100.0}) {
    posicion_orbital p = posicion_en_orbita(t, 1, 0.9499999);
    posicion_orbital ref = lugar_por_newton(t, 1, 0.9499999);
    // 3e-6 rad: 1.9e-7 rad in E times up to 6.2 for dv/dE near perihelion.
    EXPECT_NEAR(diferencia(p.v, ref.v), 0, 3e-6) << t;
    peor = std::fmax(peor, std::fabs(diferencia(p.v, ref.v)));
  }
  EXPECT_GT(peor, tol_casi_parabolico_v);
}

TEST(PosicionEnOrbita, BiseccionDeKepler) {
  // Bisection cases: ellipses up to e = 0.95, and the near-parabolic cases
  // whose series leaves |x| <= 0.3, which fall back without any message.
  struct caso_biseccion {
    double t, q, e;
    double tol_v;  // radians: 1.9e-7 in E times dv/dE
    double tol_r;  // AU: 1.9e-7 in E times a e
    const char* nota;
  };
  const caso_biseccion casos[] = {
      {30, 1, 0.5, 6e-7, 1e-6, "moderate ellipse"},
      {-30, 1, 0.5, 6e-7, 1e-6, "before perihelion"},
      {400, 1, 0.2, 3e-7, 1e-6, "beyond half a period"},
      {3000, 0.5, 0.96, 1e-6, 5e-6, "e = 0.96 far out: series out of range"},
      {5000, 0.5, 0.96, 1e-6, 5e-6, "e = 0.96, near aphelion"},
      {1e14, 1, 0.99999999, 1e-6, 1e2, "e = 0.99999999 far out: bisection, no stop"},
  };
  for (const caso_biseccion& c : casos) {
    posicion_orbital p = posicion_en_orbita(c.t, c.q, c.e);
    posicion_orbital ref = lugar_por_newton(c.t, c.q, c.e);
    EXPECT_NEAR(diferencia(p.v, ref.v), 0, c.tol_v) << c.nota;
    EXPECT_NEAR(p.r, ref.r, c.tol_r) << c.nota;
    comprobar_rango(p, c.nota);
  }
}

TEST(PosicionEnOrbita, TiemposSimetricosAlrededorDelPerihelio) {
  struct caso_simetrico {
    double t, q, e;
    double tol_v;  // radians
    double tol_r;  // AU
    const char* nota;
  };
  const caso_simetrico casos[] = {
      // The series is odd in t: exact up to the rounding of 2 pi + v.
      {50, 0.5, 0.97, 1e-12, 0, "near-parabolic"},
      {200, 2, 1.5, 1e-12, 0, "hyperbola"},
      // Two separate bisections, each within 1.9e-7 rad in E (dv/dE <= 1.8).
      {30, 1, 0.5, 1e-6, 1e-6, "bisection"},
  };
  for (const caso_simetrico& c : casos) {
    posicion_orbital antes = posicion_en_orbita(-c.t, c.q, c.e);
    posicion_orbital despues = posicion_en_orbita(c.t, c.q, c.e);
    EXPECT_NEAR(antes.v + despues.v, 2 * pi_calculo, c.tol_v) << c.nota;
    EXPECT_NEAR(antes.r, despues.r, c.tol_r) << c.nota;
  }
}

TEST(PosicionEnOrbita, FueraDeLimite) {
  EXPECT_THROW(posicion_en_orbita(1000, 2, 1.5), fuera_de_limite);
  EXPECT_THROW(posicion_en_orbita(-1000, 2, 1.5), fuera_de_limite);
  EXPECT_THROW(posicion_en_orbita(1e14, 1, 1.00000002), fuera_de_limite);
  // The test on e is strict: 0.99999999 itself always has the bisection.
  for (double t : {1e2, 1e6, 1e10, 1e14, 1e16, -1e14})
    EXPECT_NO_THROW(posicion_en_orbita(t, 1, 0.99999999)) << t;
}

TEST(PosicionEnOrbita, OrbitaCircular) {
  // e = 0: v is the mean anomaly reduced to one turn, r = q exactly.
  const double q = 1.3;
  const double n = k_gauss / std::pow(q, 1.5);  // radians per day
  for (double t : {0.0, 10.0, 250.0, 700.0, -90.0, 3000.0}) {
    posicion_orbital p = posicion_en_orbita(t, q, 0);
    double m = std::fmod(n * t, dos_pi);
    // 2e-7 rad: the bisection's 1.9e-7 in E, plus 1e-8 for the few turns
    // reduced with pi = 3.141592654.
    EXPECT_NEAR(diferencia(p.v, m), 0, 2e-7) << t;
    EXPECT_EQ(p.r, q) << t;
    comprobar_rango(p, "circular");
  }
}

TEST(PosicionEnOrbita, PeriodosEnteros) {
  for (double e : {0.0, 0.3, 0.5, 0.9}) {
    const double q = 1;
    double a = q / (1 - e);
    double periodo = dos_pi * std::pow(a, 1.5) / k_gauss;  // days
    for (int vueltas : {1, 3, 10}) {
      posicion_orbital p = posicion_en_orbita(vueltas * periodo, q, e);
      comprobar_rango(p, "whole periods");
      // 5e-6 rad: 1.9e-7 in E times dv/dE up to 4.4 at e = 0.9, plus the
      // turns counted with pi = 3.141592654 (8e-10 rad each).
      EXPECT_LT(std::fmin(p.v, 2 * pi_calculo - p.v), 5e-6) << e << " " << vueltas;
    }
  }
}

TEST(PosicionEnOrbita, EnElPerihelio) {
  // t = 0 in the near-parabolic method: v = 0 and r = q without dividing by 0.
  for (double e : {0.97, 1.0000001, 1.5}) {
    posicion_orbital p = posicion_en_orbita(0, 0.7, e);
    EXPECT_LT(p.v, 1e-12) << e;  // radians
    EXPECT_EQ(p.r, 0.7) << e;
  }
  // A tiny negative t gives a v just below 0 that 2 pi + v would round to 2 pi:
  // it stays within [0, 2 pi).
  posicion_orbital p = posicion_en_orbita(-1e-300, 1, 0.97);
  comprobar_rango(p, "tiny negative t");
  EXPECT_EQ(p.r, 1);
}

TEST(PosicionEnOrbita, PerihelioCeroEsErrorDeEjecucion) {
  struct caso_error {
    double t, e;
    int codigo;
    const char* nota;
  };
  const caso_error casos[] = {
      {10, 0.5, 5, "mean anomaly: 0 to the power -1.5, Illegal function call"},
      {10, 0, 5, "circular"},
      {10, 0.97, 11, "near-parabolic: the time argument divides by sqrt(2 q^3)"},
  };
  for (const caso_error& c : casos) {
    try {
      posicion_en_orbita(c.t, 0, c.e);
      ADD_FAILURE() << c.nota << ": no error";
    } catch (const error_de_ejecucion& err) {
      EXPECT_EQ(err.codigo, c.codigo) << c.nota;
    }
  }
}

// The bisection as its steps are written, each sine taken on the spot: the
// solver, which takes the sines of its first steps from a table and the
// orbit's factors from its preparation, must give these bits.
posicion_orbital biseccion_paso_a_paso(double t, double q, double e) {
  double (*volatile seno)(double) = std::sin;  // called at every step, never folded
  double a = q / (1 - e);
  double m = k_gauss * t * std::pow(a, -1.5);
  double f = m > 0 ? 1 : (m < 0 ? -1 : 0);
  m = std::fabs(m) / (2 * pi_calculo);
  m = (m - std::floor(m)) * 2 * pi_calculo * f;
  if (m < 0) m = 2 * pi_calculo + m;
  f = 1;
  if (m > pi_calculo) {
    f = -1;
    m = 2 * pi_calculo - m;
  }
  double ee = pi_calculo / 2;
  double d = pi_calculo / 4;
  for (int paso = 0; paso < 23; ++paso) {
    double m1 = ee - e * seno(ee);
    double diferencia = m - m1;
    ee = ee + (diferencia > 0 ? 1 : (diferencia < 0 ? -1 : 0)) * d;
    d = d / 2;
  }
  ee = ee * f;
  double v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * seno(ee / 2) / std::cos(ee / 2));
  if (v < 0) v = 2 * pi_calculo + v;
  if (v >= 2 * pi_calculo) v = 0;
  return {v, a * (1 - e * std::cos(ee))};
}

TEST(PosicionEnOrbita, LaBiseccionDaLosBitsDeSusPasos) {
  // Ellipses of every eccentricity up to the near-parabolic threshold, at
  // times spread over many periods, before and after perihelion; plus the
  // mean anomaly of exactly 0 and pi (a step with M1 equal to M).
  int distintos = 0, casos = 0;
  for (double e : {0.0, 0.1, 0.3, 0.5, 0.7, 0.85, 0.9, 0.949}) {
    for (double q : {0.3, 1.0, 2.7, 9.5}) {
      const orbita_preparada o = preparar_orbita(q, e);
      for (double t = -20000; t <= 20000; t += 97.3) {
        posicion_orbital esperado = biseccion_paso_a_paso(t, q, e);
        posicion_orbital p = posicion_en_orbita(t, o);
        ++casos;
        if (p.v != esperado.v || p.r != esperado.r) ++distintos;
      }
    }
  }
  EXPECT_EQ(distintos, 0) << "of " << casos;
  for (double t : {0.0, 1e-300}) {
    posicion_orbital p = posicion_en_orbita(t, 1, 0.5);
    posicion_orbital esperado = biseccion_paso_a_paso(t, 1, 0.5);
    EXPECT_EQ(p.v, esperado.v) << t;
    EXPECT_EQ(p.r, esperado.r) << t;
  }
}

TEST(PosicionEnOrbita, LaPreparacionNoAdelantaLosErrores) {
  // Factors that cannot be computed (q = 0; e = 1; a hyperbola's semi-major
  // axis to the power -1.5) stop nothing when the orbit is prepared: the
  // solver stops, or not, where it needs them.
  for (double q : {0.0, 1.0})
    for (double e : {0.0, 0.97, 1.0, 1.5}) EXPECT_NO_THROW(preparar_orbita(q, e)) << q << " " << e;
  EXPECT_EQ(apoyo::codigo_de([] { posicion_en_orbita(10, preparar_orbita(0, 0.5)); }), 5);
  EXPECT_EQ(apoyo::codigo_de([] { posicion_en_orbita(10, preparar_orbita(0, 0.97)); }), 11);
  // e = 1: the series solve the parabola; the ellipse's a = q / (1 - e),
  // which divides by zero, is never needed.
  EXPECT_EQ(apoyo::codigo_de([] { posicion_en_orbita(10, preparar_orbita(1, 1)); }), 0);
  // A hyperbola near perihelion is solved; far from it the bisection is
  // refused before its factors are needed.
  EXPECT_NO_THROW(posicion_en_orbita(10, preparar_orbita(2, 1.5)));
  EXPECT_THROW(posicion_en_orbita(1000, preparar_orbita(2, 1.5)), fuera_de_limite);
}

}  // namespace

namespace {

// The bisection's steps, std::sin at each, from the reduced mean anomaly;
// `hasta` steps of the 23.
double anomalia_paso_a_paso(double m, double e, int hasta = 23) {
  double (*volatile seno)(double) = std::sin;  // called at every step, never folded
  double ee = pi_calculo / 2;
  double d = pi_calculo / 4;
  for (int paso = 0; paso < hasta; ++paso) {
    double diferencia = m - (ee - e * seno(ee));
    ee = ee + (diferencia > 0 ? 1 : (diferencia < 0 ? -1 : 0)) * d;
    d = d / 2;
  }
  return ee;
}

// Orbits drawn per case: two million in the normal build, fewer where a
// sanitizer slows every step.
#if defined(EFEMERIDES_PRUEBA_CORTA)
constexpr int orbitas_al_azar = 50000;
#else
constexpr int orbitas_al_azar = 2000000;
#endif

TEST(AnomaliaExcentrica, LosBitsDelBucleConSenoEnCadaPaso) {
  // Random mean anomalies over [0, pi_calculo], uniform and crowded toward 0
  // and pi_calculo (where E - e sin E is flattest), and eccentricities
  // uniform and crowded toward 1 (1 - 10^-8 at the closest), where M - M1
  // is smallest near the answer and the sign most often in doubt.
  std::mt19937_64 azar(20270101);
  std::uniform_real_distribution<double> uniforme(0, 1);
  auto mitad_uniforme = [&] { return uniforme(azar) < 0.5; };
  int distintos = 0;
  double primer_m = 0, primer_e = 0;
  for (int k = 0; k < orbitas_al_azar; ++k) {
    double m = mitad_uniforme() ? pi_calculo * uniforme(azar)
                                : std::pow(10.0, -12 * uniforme(azar)) * pi_calculo;
    if (mitad_uniforme()) m = pi_calculo - m;
    double e = mitad_uniforme() ? uniforme(azar) : 1 - std::pow(10.0, -8 * uniforme(azar));
    if (anomalia_excentrica(m, e) != anomalia_paso_a_paso(m, e) && distintos++ == 0) {
      primer_m = m;
      primer_e = e;
    }
  }
  EXPECT_EQ(distintos, 0) << "first at M = " << primer_m << ", e = " << primer_e;
  // M at a few ulps from the M1 of one of the steps past the table: the path
  // reaches that step's E, and M - M1 there is as small as it gets.
  std::uniform_int_distribution<int> paso_al_azar(11, 22);
  int dudosos = 0;
  for (int k = 0; k < orbitas_al_azar / 10; ++k) {
    double e = mitad_uniforme() ? uniforme(azar) : 1 - std::pow(10.0, -8 * uniforme(azar));
    double ee = anomalia_paso_a_paso(pi_calculo * uniforme(azar), e, paso_al_azar(azar));
    double m = ee - e * std::sin(ee);
    for (int ulps = 0; ulps < 4; ++ulps, m = std::nextafter(m, ulps % 2 ? 0.0 : 4.0)) {
      if (m < 0 || m > pi_calculo) continue;
      if (anomalia_excentrica(m, e) != anomalia_paso_a_paso(m, e)) ++dudosos;
    }
  }
  EXPECT_EQ(dudosos, 0);
  // The ends: M of exactly 0 and pi_calculo, a circle, and M equal to an M1
  // of the table's steps (a sign of 0, the path leaving the table).
  const double m1_primer_paso = pi_calculo / 2 - 0.5 * std::sin(pi_calculo / 2);
  for (double m : {0.0, pi_calculo, 1.0, m1_primer_paso})
    for (double e : {0.0, 0.5, 0.99999999})
      EXPECT_EQ(anomalia_excentrica(m, e), anomalia_paso_a_paso(m, e)) << m << " " << e;
}

TEST(AnomaliaExcentrica, DesdeElCaminoDeOtraLosMismosBits) {
  // A path kept at m0, then the bisection at m = m0 + delta from it, delta
  // from 0 and a few ulps to more than the whole range: E must be the plain
  // loop's at m, and the path kept at m0 the plain loop's at m0. Then m at a
  // few ulps from a step's M1 past the table (the step whose sign is most in
  // doubt, where m's step takes a fresh sine) with m0 a little beyond it,
  // where a bound without the carried sine's margin follows m0's sign.
  std::mt19937_64 azar(20270105);
  std::uniform_real_distribution<double> uniforme(0, 1);
  auto mitad_uniforme = [&] { return uniforme(azar) < 0.5; };
  auto excentricidad = [&] {
    return mitad_uniforme() ? uniforme(azar) : 1 - std::pow(10.0, -8 * uniforme(azar));
  };
  int distintos = 0, kept_distintos = 0;
  double primer_m = 0, primer_m0 = 0, primer_e = 0;
  auto comparar = [&](double m, double m0, double e) {
    if (m < 0 || m > pi_calculo || m0 < 0 || m0 > pi_calculo) return;
    camino_de_kepler camino;
    if (anomalia_excentrica(m0, e, camino) != anomalia_paso_a_paso(m0, e)) ++kept_distintos;
    if (anomalia_excentrica_cerca(m, e, camino) != anomalia_paso_a_paso(m, e) && distintos++ == 0) {
      primer_m = m;
      primer_m0 = m0;
      primer_e = e;
    }
  };
  for (int k = 0; k < orbitas_al_azar / 10; ++k) {
    const double m0 = pi_calculo * uniforme(azar);
    const double e = excentricidad();
    const double delta = mitad_uniforme() ? std::pow(10.0, -16 * uniforme(azar)) : 0.0;
    comparar(mitad_uniforme() ? m0 + delta : m0 - delta, m0, e);
  }
  std::uniform_int_distribution<int> paso_al_azar(11, 22);
  for (int k = 0; k < orbitas_al_azar / 100; ++k) {
    const double e = excentricidad();
    const double ee = anomalia_paso_a_paso(pi_calculo * uniforme(azar), e, paso_al_azar(azar));
    double m = ee - e * std::sin(ee);
    for (int ulps = 0; ulps < 4; ++ulps, m = std::nextafter(m, ulps % 2 ? 0.0 : 4.0))
      for (double delta : {1e-15, 1e-13, 1e-12, 1e-9, 1e-6, 1e-3})
        for (double lado : {-1.0, 1.0}) comparar(m, m + lado * delta, e);
  }
  EXPECT_EQ(kept_distintos, 0);
  EXPECT_EQ(distintos, 0) << "first at M = " << primer_m << " from " << primer_m0
                          << ", e = " << primer_e;
  // The ends: m and m0 of 0 and pi_calculo, a step's M1 at m0 (a sign of 0,
  // the path left in the table), a path of another eccentricity, and none.
  const double m1_primer_paso = pi_calculo / 2 - 0.5 * std::sin(pi_calculo / 2);
  for (double m0 : {0.0, pi_calculo, 1.0, m1_primer_paso})
    for (double m : {0.0, pi_calculo, 1.0, m1_primer_paso, std::nextafter(m1_primer_paso, 0.0)})
      comparar(m, m0, 0.5);
  camino_de_kepler otro;
  anomalia_excentrica(1.0, 0.3, otro);
  EXPECT_EQ(anomalia_excentrica_cerca(1.0, 0.5, otro), anomalia_paso_a_paso(1.0, 0.5));
  EXPECT_EQ(anomalia_excentrica_cerca(1.0, 0.5, camino_de_kepler{}),
            anomalia_paso_a_paso(1.0, 0.5));
}

TEST(PotenciasEnteras, LosBitsDeStdPow) {
  // x over the series' range |x| <= 0.3 and beyond, uniform and crowded
  // toward 0 (down to 1e-40, where x^7 leaves the normal doubles), of both
  // signs; then x whose powers are exact (a power of two, few bits), where
  // a carried product lands on a double or a midpoint.
  std::mt19937_64 azar(40);
  std::uniform_real_distribution<double> uniforme(0, 1);
  int distintos = 0;
  double primer_x = 0;
  auto comparar = [&](double x) {
    double p[8];
    potencias_enteras(x, p);
    for (int n = 2; n <= 7; ++n)
      if (std::bit_cast<std::uint64_t>(p[n]) !=
              std::bit_cast<std::uint64_t>(std::pow(x, double(n))) &&
          distintos++ == 0)
        primer_x = x;
  };
  for (int k = 0; k < 5 * orbitas_al_azar; ++k) {
    const double u = uniforme(azar);
    double x = k % 2 ? 0.31 * u : std::pow(10.0, -40 * u);
    comparar(k % 4 < 2 ? x : -x);
  }
  for (double x : {0.0, -0.0, 0.25, -0.25, 0.5, 0.125, 0.3, -0.3, 0.1, 0.2, 0.75, 3.0, 1e-300})
    comparar(x);
  for (std::uint64_t bits = 1; bits < 4096; ++bits) comparar(-std::ldexp(double(bits), -14));
  EXPECT_EQ(distintos, 0) << "first at x = " << primer_x;
}

}  // namespace
