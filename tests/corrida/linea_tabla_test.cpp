// The listing condition.
#include "corrida/linea_tabla.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace astro;
using namespace catalogo;
using namespace corrida;

namespace {

TEST(PasaFiltro, SeisCondicionesEstrictas) {
  // magnitude limit 12; the place and the sector are packed G.MM
  struct caso {
    const char* que;
    double elongacion, magnitud, ar, dec;
    double ar_minima, ar_maxima, dec_minima, dec_maxima;
    bool pasa;
  };
  const caso casos[] = {
      {"dentro", 45, 10, 12.3, -5.3, 12, 13, -6, -5, true},
      {"elongacion 15", 15, 10, 12.3, -5.3, 12, 13, -6, -5, false},
      {"elongacion 15.05", 15.05, 10, 12.3, -5.3, 12, 13, -6, -5, true},
      {"magnitud igual al limite", 45, 12, 12.3, -5.3, 12, 13, -6, -5, false},
      {"magnitud sobre el limite", 45, 12.01, 12.3, -5.3, 12, 13, -6, -5, false},
      {"ar en el minimo", 45, 10, 12, -5.3, 12, 13, -6, -5, false},
      {"ar en el maximo", 45, 10, 13, -5.3, 12, 13, -6, -5, false},
      {"ar sobre el maximo", 45, 10, 13.1, -5.3, 12, 13, -6, -5, false},
      {"dec en el minimo", 45, 10, 12.3, -6, 12, 13, -6, -5, false},
      {"dec en el maximo", 45, 10, 12.3, -5, 12, 13, -6, -5, false},
      {"dec bajo el minimo", 45, 10, 12.3, -6.1, 12, 13, -6, -5, false},
      // limits meant to run through 0 h do not wrap
      {"ar minima sobre la maxima", 45, 10, 0.3, -5.3, 23, 1, -6, -5, false},
      // the whole-sky defaults let every place through
      {"cielo entero", 45, 10, 23.59, -89.59, -90, 90, -100, 100, true},
      {"cielo entero, cerca del sol", 14.9, 10, 12.3, -5.3, -90, 90, -100, 100, false},
  };
  for (const caso& c : casos) {
    observacion o{c.elongacion, 30, c.magnitud};
    lugar_gm l{c.ar, c.dec};
    parametros_corrida p;
    p.limite_magnitud = 12;
    p.ar_minima = c.ar_minima;
    p.ar_maxima = c.ar_maxima;
    p.dec_minima = c.dec_minima;
    p.dec_maxima = c.dec_maxima;
    EXPECT_EQ(pasa_filtro(o, l, p), c.pasa) << c.que;
  }
}

}  // namespace
