// The listing condition; the values of a table line.
#include "corrida/linea_tabla.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The rows named for a border start from "dentro" and put one value on or past a limit, so a
// failing row points at a single comparison.
TEST(pasa_filtro, seis_condiciones_estrictas) {
  // magnitude limit 12; the place and the sector are packed G.MM
  struct caso {
    const char* que;
    double elongacion, magnitud, ar, dec;
    // Packed values sort like the angles they stand for, as the minutes part stays below 0.60;
    // south of the equator the minimum is the more negative limit, so -5.3 lies between -6 and -5.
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
    // The middle value is 30 in every row; the table varies only the elongation and the magnitude.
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

// The inputs are picked so that cutting and rounding disagree: 1.23456 gives 1.234 when cut but
// 1.235 when rounded.
TEST(valores_de_tabla, suelo_a_los_decimales_mostrados) {
  fecha_calendario f{2027, 3, 15.5};
  posicion_geocentrica l;
  l.delta = 1.23456;
  l.r = 0.98765;
  lugar_gm gm{12.34567, -0.0004};
  // The last two values are both 9.96 to show their different treatment: the first comes out as
  // 9.9, the second unchanged.
  observacion o{15.05, 9.96, 9.96};
  auto v = valores_de_tabla(f, l, gm, o);
  EXPECT_NEAR(v[0], 2027.03155, 1e-9);  // year + month / 100 + day / 10000
  EXPECT_DOUBLE_EQ(v[1], 12.3456);
  EXPECT_DOUBLE_EQ(v[2], -0.001);  // the floor works toward minus infinity
  EXPECT_DOUBLE_EQ(v[3], 1.234);
  EXPECT_DOUBLE_EQ(v[4], 0.987);
  EXPECT_DOUBLE_EQ(v[5], 15.0);
  EXPECT_DOUBLE_EQ(v[6], 9.9);
  EXPECT_EQ(v[7], 9.96);  // the magnitude is left to the template's rounding

  // The mirror of -0.0004 above: the floor takes this one to 0 and that one to -0.001, a whole
  // step apart.
  gm.declinacion = 0.0004;
  EXPECT_EQ(valores_de_tabla(f, l, gm, o)[2], 0);
}

TEST(empaquetar_lugar, grados_y_minutos_con_el_signo_aparte) {
  // 0.6f widened to double is about 2.4e-8 above 0.6, so expected values built with a plain 0.6
  // would miss the 1e-12 tolerance below.
  const double seis = double(0.6f);  // the minutes come from the single-precision 0.6
  struct caso {
    double horas, grados;    // decimal
    double ar_gm, dec_gm;    // packed, by hand
    const char* nota;
  };
  // A floor applied to the signed value would turn -0.2 into -1 + 0.8 * 0.6 = -0.52; packing the
  // magnitude and then restoring the sign gives -0.12.
  const caso casos[] = {
      {6 + 2.0 / 3, -12.5, 6 + (2.0 / 3) * seis, -(12 + 0.5 * seis), "-12.5: -(12 + 0.5 * 0.6)"},
      {13.25, -0.2, 13 + 0.25 * seis, -0.2 * seis, "-0.2: -(0.2 * 0.6)"},
      {23.9, 0, 23 + 0.9 * seis, 0, "0 stays positive"},
      {0, 85.75, 0, 85 + 0.75 * seis, "north"},
  };
  for (const caso& c : casos) {
    posicion_geocentrica l;
    l.ascension_recta = c.horas;
    l.declinacion = c.grados;
    const lugar_gm gm = empaquetar_lugar(l);
    EXPECT_NEAR(gm.ascension_recta, c.ar_gm, 1e-12) << c.nota;
    EXPECT_NEAR(gm.declinacion, c.dec_gm, 1e-12) << c.nota;
    // EXPECT_NEAR takes -0.0 and 0.0 as equal, so the sign bit of the zero row needs its own
    // check.
    EXPECT_FALSE(std::signbit(gm.declinacion) && c.grados == 0) << c.nota;
  }
}

}  // namespace
