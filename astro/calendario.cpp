#include "astro/calendario.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "astro/constantes.h"
#include "sesion/aritmetica.h"
#include "sesion/texto.h"

using namespace sesion;

namespace astro {

// Julian day of a calendar date.
//   año: year, astronomical numbering; mes: month 1 to 12; dia: day of the
//   month with the time of day as its fraction. Returns the Julian day (days).
// Notes:
//  1. January and February count as months 13 and 14 of the year before.
//  2. The Gregorian correction is applied only when the Julian-calendar day is
//     strictly above 2299170.50001, so 1582 October 15.0 itself is still read
//     as a Julian-calendar date and October 15.5 is the first Gregorian one.
//  3. Out-of-range months and days are converted by the same arithmetic.
double fecha_a_juliana(double año, double mes, double dia) {
  if (mes <= 2) {
    mes = mes + 12;
    año = año - 1;
  }
  double a = std::floor(año / 100);
  double b = 2 - a + std::floor(a / 4);
  double jd = std::floor(comprobar(365.25 * año)) + std::floor((mes + 1) * simple(30.6001)) + dia +
              1720994.5;
  if (jd > 2299170.50001) jd = jd + b;  // Gregorian calendar
  return comprobar(jd);
}

// Calendar date of a Julian day.
//   dia_juliano: Julian day (days). Returns year, month and day with fraction.
// Notes:
//  1. Days below 2299161.001 after the half-day shift are Julian-calendar
//     dates: Julian day 2299160.5 is 1582 October 5.0.
//  2. The day carries the time of day; its rounding is that of the Julian day.
fecha_calendario juliana_a_fecha(double dia_juliano) {
  double zf = comprobar(dia_juliano + 0.5);
  double z = std::floor(zf);
  double f = zf - z;
  double a = z;
  if (z >= 2299161.001) {
    double alfa = std::floor((z - 1867216.25) / 36524.25);
    a = z + 1 + alfa - std::floor(alfa / 4);
  }
  double b = a + 1524;
  double c = std::floor((b - simple(122.1)) / 365.25);
  double dd = std::floor(365.25 * c);
  double e = std::floor((b - dd) / simple(30.6001));
  fecha_calendario fecha;
  fecha.dia = b - dd - std::floor(simple(30.6001) * e) + f;
  fecha.mes = e <= 13.5 ? e - 1 : e - 13;
  fecha.año = fecha.mes <= 2.5 ? c - 4715 : c - 4716;
  return fecha;
}

// Read at noon, every day from October 15 on is past the routine's
// Gregorian threshold and every day up to October 4 short of it.
double fecha_a_juliana_civil(double año, double mes, double dia) {
  const double entero = std::floor(dia);
  return fecha_a_juliana(año, mes, entero + 0.5) - 0.5 + (dia - entero);
}

// The one day after the switch that the routine reads by the Julian
// calendar, that of Julian day 2299161 (noon of Gregorian October 15), is
// named October 5 there: ten days on, it is October 15.
fecha_calendario juliana_a_fecha_civil(double dia_juliano) {
  constexpr double primer_dia_gregoriano = 2299161;  // Julian day of noon, 1582 October 15
  fecha_calendario f = juliana_a_fecha(dia_juliano);
  if (std::floor(dia_juliano + 0.5) == primer_dia_gregoriano) f.dia += 10;
  return f;
}

lectura_de_fecha leer_fecha_iso(std::string_view t, fecha_calendario& fecha) {
  auto cifras = [](std::string_view c) {
    return std::ranges::all_of(c, [](char k) { return k >= '0' && k <= '9'; });
  };
  if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !cifras(t.substr(0, 4)) ||
      !cifras(t.substr(5, 2)) || !cifras(t.substr(8, 2)))
    return lectura_de_fecha::mal_escrita;
  int año = 0;
  unsigned mes = 0, dia = 0;
  std::from_chars(t.data(), t.data() + 4, año);
  std::from_chars(t.data() + 5, t.data() + 7, mes);
  std::from_chars(t.data() + 8, t.data() + 10, dia);
  const std::chrono::year_month_day f{std::chrono::year(año), std::chrono::month(mes),
                                      std::chrono::day(dia)};
  if (!f.ok()) return lectura_de_fecha::dia_inexistente;
  // The ten days the calendar reform dropped: the program's calendar goes
  // from 1582 October 4 (Julian) to October 15 (Gregorian).
  if (año == 1582 && mes == 10 && dia >= 5 && dia <= 14) return lectura_de_fecha::dia_inexistente;
  fecha = {double(año), double(mes), double(dia)};
  return lectura_de_fecha::valida;
}

std::string fecha_de_texto(std::string_view t, fecha_calendario& fecha) {
  switch (leer_fecha_iso(t, fecha)) {
    case lectura_de_fecha::valida:
      return "";
    case lectura_de_fecha::mal_escrita:
      return citado(t, " no es una fecha AAAA-MM-DD");
    case lectura_de_fecha::dia_inexistente:
      break;
  }
  // Only the ten days of the reform are well-formed days of their month.
  if (t.starts_with("1582-10-"))
    return citado(t, " no es un d\u00eda del calendario (tras el 1582-10-04 viene el 1582-10-15)");
  return citado(t, " no es un d\u00eda del calendario");
}

std::string intervalo_de_texto(std::string_view t, fecha_calendario& desde,
                               fecha_calendario& hasta) {
  const auto dos_puntos = t.find(':');
  if (dos_puntos == std::string_view::npos) return citado(t, " no es DESDE:HASTA");
  std::string e = fecha_de_texto(t.substr(0, dos_puntos), desde);
  if (e.empty()) e = fecha_de_texto(t.substr(dos_puntos + 1), hasta);
  if (e.empty() && fecha_anterior(hasta, desde))
    e = "DESDE es posterior a HASTA en " + citado(t, "");
  return e;
}

std::string fecha_iso(const fecha_civil& f) {
  char t[40];
  const bool con_signo = f.año < 0 || f.año > 9999;
  const long long año = f.año < 0 ? -(long long)f.año : f.año;
  std::snprintf(t, sizeof t, "%s%04lld-%02d-%02d", con_signo ? (f.año < 0 ? "-" : "+") : "", año,
                f.mes, f.dia);
  return t;
}

std::string fecha_iso(const fecha_calendario& f) {
  return fecha_iso(fecha_civil{int(f.año), int(f.mes), int(f.dia), 0});
}

}  // namespace astro
