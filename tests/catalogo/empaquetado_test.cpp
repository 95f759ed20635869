// The packed values of a table line decoded. Expected values by hand: a
// packed date is year + MM / 100 + DD / 10000 with the day rounded half up,
// so day 32 of January is the 0 h of February 1; HH.MMmm is HH + MM.mm / 60
// hours; +DD.MMm is DD + MM.m / 60 degrees.
#include <gtest/gtest.h>

#include <string>

#include "catalogo/empaquetado.h"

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
      {"2027.1232", "2028-01-01"},  // the carry runs into the next year
      {" -44.9490", "-0045-05-10"}, // year -45 + .05 + .0010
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
  } casos[] = {{"19.4052", 19 + 40.52 / 60}, {"0.0488", 4.88 / 60}, {"23.5999", 23 + 59.99 / 60},
               {"12.0000", 12}, {"12.6000", 13}};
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
  } casos[] = {{"+44.200", 44 + 20.0 / 60}, {"-0.346", -34.6 / 60}, {"-7.170", -(7 + 17.0 / 60)},
               {"+0.000", 0}, {"+90.000", 90},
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
  ASSERT_EQ(leer_linea_tabla("2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6 14.0", l), nullptr);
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
  for (const char* linea : {
           "2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6",        // cut short
           "2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6 14.0 1",  // one value more
           "2027.0101 19.4052 +44.200   4.126   3.878  68.6  13.6 14.0 ",   // wider than the template
           "2027.0101 19.4052 +44.200  4.126    3.878  68.6  13.6 14.0",    // a value off its column
           "2027.0101 19.4052 +44.200   4.1x6   3.878  68.6  13.6 14.0",    // a letter
           "2027.0101 19.4052 +44.200   4.126   3.878  68.60 13.6 14.0",    // decimals of another column
           "2027.0101 19.4052 +44.200  +4.126   3.878  68.6  13.6 14.0",    // a "+" out of place
           "C/2024 J3 (ATLAS)", ""}) {
    linea_tabla l;
    EXPECT_NE(leer_linea_tabla(linea, l), nullptr) << linea;
  }
}

}  // namespace
