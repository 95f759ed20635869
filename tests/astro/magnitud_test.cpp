// The MPC's magnitude law: hand values, the run's own law at K = 4, and
// PyEphem's gk model (tests/astro/magnitud/, made by magnitud_mpc.py there).
#include "astro/magnitud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/observacion.h"

using namespace astro;

namespace {

TEST(MagnitudMpc, ValoresAMano) {
  struct caso {
    double h, delta, r, k, esperada;
  } casos[] = {
      // At 1 AU from both the magnitude is H whatever K is.
      {11.5, 1, 1, 6, 11.5},
      {1.0, 1, 1, 11.2, 1.0},
      // Delta 10, r 10: H + 5 + 2.5 K.
      {5.0, 10, 10, 4, 20.0},
      {5.0, 10, 10, 11.2, 38.0},
      // r 0.1 AU: the slope brightens, K = 8 by 20 magnitudes.
      {12.0, 1, 0.1, 8, -8.0},
      // K = 0: only the Earth distance counts.
      {7.0, 100, 3, 0, 17.0},
      // 47P/Ashbrook-Jackson (H 1.0, K 11.2) at Delta 3, r 3.5:
      // 1 + 5 * 0.47712125 + 28 * 0.54406804 = 18.6195115
      {1.0, 3, 3.5, 11.2, 18.6195115},
  };
  for (const caso& c : casos)
    EXPECT_NEAR(magnitud_mpc(c.h, c.delta, c.r, c.k), c.esperada, 1e-6)
        << "H " << c.h << " Delta " << c.delta << " r " << c.r << " K " << c.k;
}

// K = 4 is the run's law to the last bit, over distances from 0.01 to 100 AU.
TEST(MagnitudMpc, ConKCuatroEsLaLeyDeLaCorrida) {
  for (double delta : {0.0123, 0.5, 1.0, 2.7, 31.4, 99.9})
    for (double r : {0.0871, 0.9, 1.0, 4.2, 55.5})
      for (double h : {-2.0, 11.5})
        EXPECT_EQ(magnitud_mpc(h, delta, r, pendiente_de_la_corrida),
                  cantidades_observacion(1.0, delta, r, h).magnitud_calculada)
            << delta << " " << r;
}

struct fila_gk {
  std::string cometa;
  double h, k, delta, r, magnitud;
};

std::vector<fila_gk> leer_gk() {
  std::ifstream f(EFEMERIDES_FUENTES "/tests/astro/magnitud/magnitud_mpc.csv");
  std::vector<fila_gk> filas;
  std::string linea;
  std::getline(f, linea);  // the header
  while (std::getline(f, linea)) {
    const auto fin_nombre = linea.find("\",");
    fila_gk g;
    g.cometa = linea.substr(1, fin_nombre - 1);
    std::istringstream resto(linea.substr(linea.find(',', fin_nombre + 2) + 1));
    char coma;
    resto >> g.h >> coma >> g.k >> coma >> g.delta >> coma >> g.r >> coma >> g.magnitud;
    EXPECT_TRUE(resto) << linea;
    filas.push_back(g);
  }
  return filas;
}

// PyEphem keeps its magnitudes to 0.01: the law agrees to that rounding.
TEST(MagnitudMpc, ComoElModeloGkDePyEphem) {
  const std::vector<fila_gk> filas = leer_gk();
  ASSERT_GE(filas.size(), 15u);
  for (const fila_gk& g : filas)
    EXPECT_NEAR(magnitud_mpc(g.h, g.delta, g.r, g.k), g.magnitud, 0.005 + 1e-9)
        << g.cometa << " K " << g.k;
}

}  // namespace
