// The integration under the planets: its cases, from one close approach to
// Jupiter to the ends of the planets' theory.
#include "cielo/propagacion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cielo;

namespace {

using cielo::elementos_conica;
using cielo::fin_propagacion;

double distancia(const cielo::estado& a, const cielo::estado& b) {
  return std::hypot(a.r.x - b.r.x, a.r.y - b.r.y, a.r.z - b.r.z);
}

struct caso_propagacion {
  const char* que;
  elementos_conica c;
  double epoca, hasta;  // Julian days, TT
  fin_propagacion fin;
};

constexpr double enero_2024 = 2460313.5, septiembre_2024 = 2460560.5;

// 246P (the list of 2024 January 4), which passed 0.06 AU from Jupiter in
// 2024; C/2017 K2, a hyperbola; a near-parabola (1 - e = 5e-7) through its
// perihelion; a comet at the theory's two ends and just past them; and one
// whose perihelion lies within the Sun's centre, which the integrator cannot
// follow.
const caso_propagacion casos[] = {
    {"246P cerca de J\u00fapiter",
     {2.892702, 0.288132, 16.6294, 75.8211, 180.9473, 2459275.6804},
     enero_2024,
     septiembre_2024,
     fin_propagacion::hecha},
    {"hip\u00e9rbola C/2017 K2",
     {1.797299, 1.000534, 87.5698, 88.2324, 236.2086, 2459933.1503},
     enero_2024,
     septiembre_2024,
     fin_propagacion::hecha},
    {"casi parab\u00f3lica",
     {0.5, 1 - 5e-7, 60, 40, 120, 2460400.5},
     enero_2024,
     septiembre_2024,
     fin_propagacion::hecha},
    {"a\u00f1o 1000",
     {1.2, 0.95, 30, 50, 70, 2086400.5},
     2086300.5,
     2086600.5,
     fin_propagacion::hecha},
    {"a\u00f1o 3000",
     {1.2, 0.95, 30, 50, 70, 2816700.5},
     2816500.5,
     2816790.5,
     fin_propagacion::hecha},
    {"antes del a\u00f1o 1000",
     {1.2, 0.95, 30, 50, 70, 2086400.5},
     2086300.5,
     2086200.5,
     fin_propagacion::fuera_de_teoria},
    {"despu\u00e9s del a\u00f1o 3000",
     {1.2, 0.95, 30, 50, 70, 2816700.5},
     2816500.5,
     2816900.5,
     fin_propagacion::fuera_de_teoria},
    {"perihelio dentro del Sol",
     {1e-10, 0.99999, 20, 30, 40, 2460400.5},
     enero_2024,
     septiembre_2024,
     fin_propagacion::fallo_integrador},
};

// Each case there and back again: the integration reaches the date (or says
// why not), and coming back lands within 1e-9 AU (0.0002" at 1 AU) of where
// it set out, through the close approach and the perihelia: 3e-8 AU, 0.006"
// seen from 1 AU, the per-step tolerance's 1e-12 over some hundred steps.
TEST(Propagacion, CasosIdaYVuelta) {
  for (const caso_propagacion& k : casos) {
    SCOPED_TRACE(k.que);
    const cielo::tabla_planetas tabla =
        cielo::tabular_planetas(std::min(k.epoca, k.hasta), std::max(k.epoca, k.hasta));
    const cielo::estado inicio = cielo::estado_de_elementos(k.c, k.epoca, cielo::mu_sol());
    cielo::estado s = inicio;
    ASSERT_EQ(cielo::integrar(s, k.epoca, k.hasta, tabla), k.fin);
    if (k.fin != fin_propagacion::hecha) continue;
    // The planets moved the orbit: the conic is not carried unchanged.
    const cielo::estado kepler = cielo::estado_de_elementos(k.c, k.hasta, cielo::mu_sol());
    EXPECT_GT(distancia(s, kepler), 1e-7);
    ASSERT_EQ(cielo::integrar(s, k.hasta, k.epoca, tabla), fin_propagacion::hecha);
    EXPECT_LT(distancia(s, inicio), 3e-8);
  }
}

// 246P's approach to Jupiter changes its orbit by far more than two-body's
// drift: the perihelion distance by 0.22 AU between the two lists (2.892702
// AU in January, 3.112096 in the list of September 7, the MPC's own fit).
TEST(Propagacion, AcercamientoAJupiterCambiaLaOrbita) {
  const caso_propagacion& k = casos[0];
  const cielo::tabla_planetas tabla = cielo::tabular_planetas(k.epoca, k.hasta);
  const cielo::propagacion p = cielo::propagar(k.c, k.epoca, {k.hasta}, tabla);
  ASSERT_EQ(p.fin, fin_propagacion::hecha);
  EXPECT_NEAR(p.elementos[0].q, 3.112096, 0.0005);
  EXPECT_NEAR(p.elementos[0].e, 0.255234, 0.0001);
}

// Dates on both sides of the epoch, in any order, each given its own
// osculating elements; the epoch itself gives the elements back.
TEST(Propagacion, FechasAAmbosLados) {
  const caso_propagacion& k = casos[0];
  const std::vector<double> fechas{k.epoca + 30, k.epoca - 20, k.epoca, k.epoca + 10};
  const cielo::tabla_planetas tabla = cielo::tabular_planetas(k.epoca - 20, k.epoca + 30);
  const cielo::propagacion p = cielo::propagar(k.c, k.epoca, fechas, tabla);
  ASSERT_EQ(p.fin, fin_propagacion::hecha);
  ASSERT_EQ(p.elementos.size(), 4u);
  EXPECT_NEAR(p.elementos[2].q, k.c.q, 1e-12);
  for (std::size_t n = 0; n < fechas.size(); ++n) {
    cielo::estado s = cielo::estado_de_elementos(k.c, k.epoca, cielo::mu_sol());
    ASSERT_EQ(cielo::integrar(s, k.epoca, fechas[n], tabla), fin_propagacion::hecha);
    const cielo::estado de_elementos =
        cielo::estado_de_elementos(p.elementos[n], fechas[n], cielo::mu_sol());
    EXPECT_LT(distancia(s, de_elementos), 1e-11) << n;
  }
  // A date outside the table: nothing is given.
  EXPECT_EQ(cielo::propagar(k.c, k.epoca, {k.epoca + 40}, tabla).fin,
            fin_propagacion::fuera_de_teoria);
}

}  // namespace
