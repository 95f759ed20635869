// Calendar date and Julian day, with the switch from the Julian to the
// Gregorian calendar in October 1582.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

namespace astro {

// A calendar date: whole year (astronomical numbering), month 1 to 12, and the
// day of the month whose fraction is the time of day (1.5 is noon of the 1st).
// A run holds one such record: the start date typed at the keyboard, each
// comet's perihelion date read from its files and the date of every computed
// table line all pass through it, each overwriting the last.
struct fecha_calendario {
  double año = 0;
  double mes = 0;
  double dia = 0;
};

// Whether date `a` comes before date `b` (year, then month, then day).
inline bool fecha_anterior(const fecha_calendario& a, const fecha_calendario& b) {
  return std::tie(a.año, a.mes, a.dia) < std::tie(b.año, b.mes, b.dia);
}

// What a date written AAAA-MM-DD (as the commands take it) turned out to be.
enum class lectura_de_fecha {
  valida,           // stored, the day at 0 h
  mal_escrita,      // not four digits, "-", two digits, "-", two digits
  dia_inexistente,  // written well, but no day of the Gregorian calendar, or one of
                    // the days 1582-10-05 to 14 the reform dropped
};

// Reads `texto` written AAAA-MM-DD into `fecha` (the day at 0 h); `fecha` is
// left as it was unless the result is `valida`.
lectura_de_fecha leer_fecha_iso(std::string_view texto, fecha_calendario& fecha);

// A command line's date: `texto` read as `leer_fecha_iso` reads it; an empty
// text, or why it is not a date ("'2027-02-31' no es un día del calendario";
// for a day the reform dropped, the hint that 1582-10-15 follows 1582-10-04).
std::string fecha_de_texto(std::string_view texto, fecha_calendario& fecha);

// A command line's span DESDE:HASTA of two such dates, DESDE not after
// HASTA; an empty text, or why it is not one.
std::string intervalo_de_texto(std::string_view texto, fecha_calendario& desde,
                               fecha_calendario& hasta);

// A date of the companion commands in whole numbers (astronomical year
// numbering) and the Julian day of its 0 h.
struct fecha_civil {
  int año = 0;
  int mes = 0;
  int dia = 0;
  double dia_juliano = 0;  // days; 0 h of the date
};

// The date in ISO 8601 ("2027-02-01"; a year outside 0..9999 with its sign
// and at least four digits, "-0045-05-10").
std::string fecha_iso(const fecha_civil& fecha);
// The same text of a calendar date's whole day.
std::string fecha_iso(const fecha_calendario& fecha);

// Julian day (days, a calendar day begins at x.5) of a calendar date.
double fecha_a_juliana(double año, double mes, double dia);

// Calendar date of a Julian day.
fecha_calendario juliana_a_fecha(double dia_juliano);

// The companions' dates: the Gregorian calendar from 1582 October 15 on, the
// Julian up to October 4, so that the night after 1582-10-04 is 1582-10-15.
// The two routines above read 1582 October 15.0 to 15.5 by the Julian
// calendar (its Julian day is that of Gregorian October 25) and name the day
// of Julian day 2299161 October 5, a day the reform dropped; the run keeps
// their reading, the companions take these.
// Julian day (days) of a calendar date, the day with its time as fraction.
double fecha_a_juliana_civil(double año, double mes, double dia);
// Calendar date of a Julian day.
fecha_calendario juliana_a_fecha_civil(double dia_juliano);

}  // namespace astro
