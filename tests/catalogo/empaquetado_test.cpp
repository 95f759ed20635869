// The table line of the log: its values packed as a run packs them, decoded
// as graficar reads them, and the two together. Expected values by hand: a
// packed date is year + MM / 100 + DD / 10000 with the day rounded half up,
// so day 32 of January is the 0 h of February 1; HH.MMmm is HH + MM.mm / 60
// hours; +DD.MMm is DD + MM.m / 60 degrees.
#include "catalogo/empaquetado.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace astro;
using namespace catalogo;

namespace {

TEST(FechaEmpaquetada, DiaRedondeadoSeLlevaAlMesSiguiente) {
  const struct {
    const char* campo;
    const char* iso;
  } casos[] = {
      {"2027.0101", "2027-01-01"},
      {"2027.0131", "2027-01-31"},
      {"2027.0132", "2027-02-01"},  // January 31.5 or later
      {"2027.0229", "2027-03-01"},  // February 28.5 or later, not a leap year
      {"2028.0230", "2028-03-01"},  // leap year: February 29.5 or later
      {"2028.0229", "2028-02-29"},
      {"2027.1232", "2028-01-01"},   // the carry runs into the next year
      {" -44.9490", "-0045-05-10"},  // year -45 + .05 + .0010
      {"   0.0510", "0000-05-10"},
      {"%12345.0615", "+12345-06-15"},
  };
  for (const auto& c : casos) {
    std::string t = c.campo;
    t.erase(0, t.find_first_not_of(' '));
    fecha_civil f;
    ASSERT_TRUE(fecha_de_empaquetada(t, f)) << c.campo;
    EXPECT_EQ(fecha_iso(f), c.iso) << c.campo;
  }
}

TEST(FechaEmpaquetada, DiasJulianosDeLas0h) {
  fecha_civil f;
  ASSERT_TRUE(fecha_de_empaquetada("2027.0132", f));
  EXPECT_DOUBLE_EQ(f.dia_juliano, 2461437.5);  // 2027 February 1.0 (2000 January 1.5 is 2451545.0)
}

TEST(FechaEmpaquetada, RechazaLoQueUnaCorridaNoEscribe) {
  for (const char* campo : {"2027.0230", "2027.0133", "2027.1301", "2027.0001", "2027.0100",
                            "2027.010", "2027.01011", "+2027.0101", "2027,0101", "20x7.0101", ""}) {
    fecha_civil f;
    EXPECT_FALSE(fecha_de_empaquetada(campo, f)) << campo;
  }
}

TEST(AscensionRecta, HorasYMinutos) {
  const struct {
    const char* campo;
    double horas;
  } casos[] = {{"19.4052", 19 + 40.52 / 60},
               {"0.0488", 4.88 / 60},
               {"23.5999", 23 + 59.99 / 60},
               {"12.0000", 12},
               {"12.6000", 13}};
  for (const auto& c : casos) {
    double h = -1;
    ASSERT_TRUE(horas_de_ar(c.campo, h)) << c.campo;
    EXPECT_NEAR(h, c.horas, 1e-12) << c.campo;
  }
  for (const char* campo : {"24.0000", "12.6001", "-1.0000", "+1.0000", "12.000"}) {
    double h;
    EXPECT_FALSE(horas_de_ar(campo, h)) << campo;
  }
}

TEST(Declinacion, GradosYMinutosConSigno) {
  const struct {
    const char* campo;
    double grados;
  } casos[] = {{"+44.200", 44 + 20.0 / 60},
               {"-0.346", -34.6 / 60},
               {"-7.170", -(7 + 17.0 / 60)},
               {"+0.000", 0},
               {"+90.000", 90},
               {"-26.600", -27}};  // a real run's line: the cut runs toward minus infinity
  for (const auto& c : casos) {
    double g = 99;
    ASSERT_TRUE(grados_de_dec(c.campo, g)) << c.campo;
    EXPECT_NEAR(g, c.grados, 1e-12) << c.campo;
  }
  for (const char* campo : {"44.200", "+44.601", "+90.100", "+44.20", "+4a.200"}) {
    double g;
    EXPECT_FALSE(grados_de_dec(campo, g)) << campo;
  }
}

TEST(LineaTabla, LineaCorriente) {
  linea_tabla l;
  ASSERT_EQ(leer_linea_tabla("2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6 14.0", l),
            nullptr);
  EXPECT_EQ(fecha_iso(l.fecha), "2027-01-01");
  EXPECT_NEAR(l.ar_horas, 19 + 40.52 / 60, 1e-12);
  EXPECT_NEAR(l.dec_grados, 44 + 20.0 / 60, 1e-12);
  EXPECT_DOUBLE_EQ(l.delta, 4.126);
  EXPECT_DOUBLE_EQ(l.r, 3.878);
  EXPECT_DOUBLE_EQ(l.elongacion, 68.6);
  EXPECT_DOUBLE_EQ(l.fase, 13.6);
  EXPECT_DOUBLE_EQ(l.magnitud, 14.0);
}

TEST(LineaTabla, ValoresDemasiadoAnchosCorrenLaLinea) {
  // Delta of 1234.5 AU: "%1234.500" moves the rest two columns right; a
  // magnitude of -12.34: "%-12.3"; 10^7 in exponential form "% 1.0D+07".
  linea_tabla l;
  ASSERT_EQ(leer_linea_tabla("2027.0101 19.4052 +44.200 %1234.500   3.878  68.6  13.6 %-12.3", l),
            nullptr);
  EXPECT_DOUBLE_EQ(l.delta, 1234.5);
  EXPECT_DOUBLE_EQ(l.magnitud, -12.3);
  ASSERT_EQ(leer_linea_tabla("2027.0101 19.4052  -5.123   0.500   3.878  68.6  13.6 % 1.0D+07", l),
            nullptr);
  EXPECT_DOUBLE_EQ(l.magnitud, 1e7);
  EXPECT_DOUBLE_EQ(l.dec_grados, -(5 + 12.3 / 60));
}

TEST(LineaTabla, LineasDanadasOAjenas) {
  for (const char* linea :
       {"2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6",         // cut short
        "2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6 14.0 1",  // one value more
        "2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6 14.0 ",   // wider than the template
        "2027.0101 19.4052 +44.200  4.126    3.878  68.6  13.6 14.0",    // a value off its column
        "2027.0101 19.4052 +44.200   4.1x6   3.878  68.6  13.6 14.0",    // a letter
        "2027.0101 19.4052 +44.200   4.126   3.878  68.60 13.6 14.0",  // decimals of another column
        "2027.0101 19.4052 +44.200  +4.126   3.878  68.6  13.6 14.0",  // a "+" out of place
        "C/2024 J3 (ATLAS)", ""}) {
    linea_tabla l;
    EXPECT_NE(leer_linea_tabla(linea, l), nullptr) << linea;
  }
}

TEST(ValoresDeTabla, SueloALosDecimalesMostrados) {
  fecha_calendario f{2027, 3, 15.5};
  posicion_geocentrica l;
  l.delta = 1.23456;
  l.r = 0.98765;
  lugar_gm gm{12.34567, -0.0004};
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

  gm.declinacion = 0.0004;
  EXPECT_EQ(valores_de_tabla(f, l, gm, o)[2], 0);
}

TEST(EmpaquetarLugar, GradosYMinutosConElSignoAparte) {
  const double seis = double(0.6f);  // the minutes come from the single-precision 0.6
  struct caso {
    double horas, grados;  // decimal
    double ar_gm, dec_gm;  // packed, by hand
    const char* nota;
  };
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
    EXPECT_FALSE(std::signbit(gm.declinacion) && c.grados == 0) << c.nota;
  }
}

TEST(LineaTabla, LoQueUnaCorridaEscribeSeLeeHastaSuUltimaCifra) {
  // Each place packed, written by the template and read back: the date is
  // the day rounded half up; a value cut to the decimals shown reads back at
  // most one last digit below what was computed (a negative declination too:
  // the cut goes toward minus infinity), never above; the magnitude, which
  // the template rounds, within half a digit. The single-precision 0.6 of
  // the packing puts the packed minutes up to 4e-8 of themselves above the
  // exact ones: `holgura`.
  constexpr double holgura = 1e-9;
  const struct {
    fecha_calendario fecha;
    double ar_horas, dec_grados, delta, r, elongacion, fase, magnitud;
    int año, mes, dia;  // as the line shows the date
  } casos[] = {
      {{2027, 3, 15.5},
       19 + 40.5 / 60,
       44 + 12.0 / 60,
       1.23456,
       0.98765,
       15.05,
       9.96,
       9.96,
       2027,
       3,
       16},
      {{2027, 1, 31.7}, 6 + 2.0 / 3, -12.5, 0.1, 2.5, 120.04, 33.3, -1.25, 2027, 2, 1},
      {{2026, 12, 31.2}, 23.999, -0.0004, 0.0456, 0.3, 179.99, 0.1, 15.04, 2026, 12, 31},
      {{2027, 6, 1}, 0, 89.99, 1234.5, 1240.25, 2.5, 0.05, 25.5, 2027, 6, 1},  // a distance too
                                                                               // wide
  };
  for (const auto& c : casos) {
    posicion_geocentrica lugar;
    lugar.ascension_recta = c.ar_horas;
    lugar.declinacion = c.dec_grados;
    lugar.delta = c.delta;
    lugar.r = c.r;
    const observacion obs{c.elongacion, c.fase, c.magnitud};
    std::string texto;
    texto_linea_tabla(valores_de_tabla(c.fecha, lugar, empaquetar_lugar(lugar), obs), texto);
    linea_tabla l;
    ASSERT_EQ(leer_linea_tabla(texto, l), nullptr) << texto;
    EXPECT_EQ(l.fecha.año, c.año) << texto;
    EXPECT_EQ(l.fecha.mes, c.mes) << texto;
    EXPECT_EQ(l.fecha.dia, c.dia) << texto;
    const struct {
      double leido, calculado, ultima_cifra;
    } valores[] = {{l.ar_horas, c.ar_horas, 0.01 / 60}, {l.dec_grados, c.dec_grados, 0.1 / 60},
                   {l.delta, c.delta, 0.001},           {l.r, c.r, 0.001},
                   {l.elongacion, c.elongacion, 0.1},   {l.fase, c.fase, 0.1}};
    for (const auto& v : valores) {
      EXPECT_LE(v.leido, v.calculado + holgura) << texto;
      EXPECT_GT(v.leido, v.calculado - v.ultima_cifra - holgura) << texto;
    }
    EXPECT_NEAR(l.magnitud, c.magnitud, 0.05 + holgura) << texto;
  }
}

}  // namespace
