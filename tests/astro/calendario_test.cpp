// Calendar date and Julian day, against published Julian days and an
// independent civil day count.
#include "astro/calendario.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace astro;

namespace {

struct caso_juliano {
  double año, mes, dia;
  double juliano;
  const char* nota;
};

// Published or hand-counted Julian days. 1582 October 15.0 is above the switch
// by the day but not by the test on the Julian-calendar value, so it stays a
// Julian-calendar date (ten days later than the Gregorian October 15.0).
const caso_juliano casos_julianos[] = {
    {2000, 1, 1.5, 2451545.0, "J2000.0, noon: a whole Julian day"},
    {2000, 1, 1.0, 2451544.5, "midnight ends in .5"},
    {1957, 10, 4.81, 2436116.31, "published"},
    {333, 1, 27.5, 1842713.0, "published, Julian calendar, January"},
    {2000, 2, 29.0, 2451603.5, "February of a leap year"},
    {2000, 3, 1.0, 2451604.5, "day after February 29"},
    {1900, 2, 28.0, 2415078.5, "February of a century year"},
    {1900, 3, 1.0, 2415079.5, "1900 is not a leap year"},
    {1900, 1, 0.5, 2415020.0, "1900 January 0.5"},
    {1582, 10, 4.0, 2299159.5, "last Julian-calendar day"},
    {1582, 10, 15.0, 2299170.5, "not above the threshold: Julian calendar"},
    {1582, 10, 15.5, 2299161.0, "first Gregorian value, ten days dropped"},
    {-4712, 1, 1.5, 0.0, "origin of the Julian days"},
};

TEST(FechaAJuliana, DiasJulianosConocidos) {
  for (const caso_juliano& c : casos_julianos) {
    // 1e-9 day (0.1 ms): the day fraction 4.81 is not exact in binary.
    EXPECT_NEAR(fecha_a_juliana(c.año, c.mes, c.dia), c.juliano, 1e-9) << c.nota;
  }
}

TEST(JulianaAFecha, CambioDeCalendario) {
  struct caso {
    double juliano, año, mes, dia;
    const char* nota;
  };
  const caso casos[] = {
      {2299160.5, 1582, 10, 5.0, "Zf = 2299161 is below 2299161.001: Julian calendar"},
      {2299161.5, 1582, 10, 16.0, "the day after is Gregorian"},
      {2299161.0, 1582, 10, 5.5, "noon of the same day, still named in the Julian calendar"},
      {2299162.0, 1582, 10, 16.5, "noon of the next day, Gregorian"},
      {2299159.5, 1582, 10, 4.0, "last Julian-calendar day"},
      {2451545.0, 2000, 1, 1.5, "J2000.0"},
      {1842713.0, 333, 1, 27.5, "January of a Julian-calendar year"},
      {2436116.31, 1957, 10, 4.81, "published"},
  };
  for (const caso& c : casos) {
    fecha_calendario f = juliana_a_fecha(c.juliano);
    EXPECT_EQ(f.año, c.año) << c.nota;
    EXPECT_EQ(f.mes, c.mes) << c.nota;
    EXPECT_NEAR(f.dia, c.dia, 1e-9) << c.nota;  // 1e-9 day
  }
}

// Days from 1970 January 1 of a proleptic Gregorian date, by whole eras of
// 400 years (an independent count, not the Julian-day formula).
long dias_civiles(long y, long m, long d) {
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool bisiesto(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

TEST(FechaAJuliana, IdaYVueltaTrasElCambio) {
  const int dias_mes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const double fracciones[] = {0.0, 0.25, 0.5, 0.9};
  int comprobadas = 0;
  for (long año = 1583; año <= 2400; año += 7) {
    for (long mes = 1; mes <= 12; ++mes) {
      long ultimo = dias_mes[mes - 1] + (mes == 2 && bisiesto(año));
      for (long dia : {1L, 15L, ultimo}) {
        for (double fr : fracciones) {
          double jd_esperado = dias_civiles(año, mes, dia) + 2440587.5 + fr;
          double jd = fecha_a_juliana(año, mes, dia + fr);
          // 1e-8 day (1 ms): the sum with a Julian day of 2.4e6 keeps ~1e-10.
          ASSERT_NEAR(jd, jd_esperado, 1e-8) << año << "-" << mes << "-" << dia + fr;
          fecha_calendario f = juliana_a_fecha(jd);
          ASSERT_EQ(f.año, año);
          ASSERT_EQ(f.mes, mes);
          ASSERT_NEAR(f.dia, dia + fr, 1e-8) << año << "-" << mes;  // 1 ms
          ++comprobadas;
        }
      }
    }
  }
  EXPECT_GT(comprobadas, 0);
}

TEST(LeerFechaIso, FormaYDiaDelCalendario) {
  struct caso {
    const char* texto;
    lectura_de_fecha lectura;
  };
  const caso casos[] = {
      {"2027-01-15", lectura_de_fecha::valida},
      {"2028-02-29", lectura_de_fecha::valida},  // a leap year
      {"2027-02-29", lectura_de_fecha::dia_inexistente},
      {"2027-02-31", lectura_de_fecha::dia_inexistente},
      {"2027-13-01", lectura_de_fecha::dia_inexistente},
      {"2027-1-15", lectura_de_fecha::mal_escrita},
      {"-027-01-15", lectura_de_fecha::mal_escrita},
      {"2027/01/15", lectura_de_fecha::mal_escrita},
      {"2027-01-15x", lectura_de_fecha::mal_escrita},
      {"", lectura_de_fecha::mal_escrita},
  };
  for (const caso& c : casos) {
    fecha_calendario f{1, 2, 3};
    EXPECT_EQ(leer_fecha_iso(c.texto, f), c.lectura) << c.texto;
    if (c.lectura != lectura_de_fecha::valida) {
      EXPECT_EQ(f.año, 1) << c.texto << ": left as it was";
    }
  }
  fecha_calendario f;
  ASSERT_EQ(leer_fecha_iso("2028-02-29", f), lectura_de_fecha::valida);
  EXPECT_EQ(f.año, 2028);
  EXPECT_EQ(f.mes, 2);
  EXPECT_EQ(f.dia, 29);
}

}  // namespace
