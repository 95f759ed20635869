// The table line of the log: its template, the packed numbers a run writes
// in it, and the line read back.
//
// A table line is laid out by the template `plantilla_efemeride` with the date as year.MMDD, the
// right ascension as HH.MMmm (hours, then minutes divided by 100), the declination as +DD.MMm
// (degrees, then minutes divided by 100), the two distances (AU), the elongation and the phase
// angle (degrees) and the magnitude. A value too wide for its field shows as "%" followed by the
// value (or "% 1.0D+07" in exponential form) and pushes the rest of the line to the right.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "astro/calendario.h"
#include "astro/geocentrico.h"
#include "astro/observacion.h"

namespace catalogo {

// The table line of an ephemeris: eight numeric fields, 58 characters.
inline constexpr std::string_view plantilla_efemeride =
    "####.#### ##.#### +##.### ###.### ###.### ###.# ###.# ##.#";

// The date as year + month / 100 + day / 10000 (2027.0315 for 15 March 2027;
// the day's fraction adds further decimals).
double fecha_empaquetada(const astro::fecha_calendario& fecha);

// The place as the table prints it and the sector compares it: the packed
// G.MM forms of the right ascension and of the declination.
struct lugar_gm {
  double ascension_recta = 0;  // hours, packed G.MM, in [0, 24)
  double declinacion = 0;      // degrees, signed packed G.MM
};

// The packed forms of a geocentric place. The declination is packed from its
// magnitude and then given its sign; 0 stays positive.
lugar_gm empaquetar_lugar(const astro::posicion_geocentrica& lugar);

// The eight values of a table line, in the order of `plantilla_efemeride`:
// the packed date, then right ascension, declination, the two distances,
// elongation and phase angle cut by the floor to the decimals they show, then
// the magnitude unrounded (the template rounds it).
std::array<double, 8> valores_de_tabla(const astro::fecha_calendario& fecha,
                                       const astro::posicion_geocentrica& lugar, const lugar_gm& gm,
                                       const astro::observacion& obs);

// The text of the table line of `valores` (`valores_de_tabla`) by
// `plantilla_efemeride`, without its line end, written into `linea`, whose
// old content is replaced. Returns whether the line is plain
// (`sesion::linea_llana`).
//  1. A line whose values all fit their fields is written field by field
//     from each value's whole number of units of its last decimal, without
//     the template; the others (and a rounding too close to half a unit to
//     settle so) by the template. The same bytes either way.
bool texto_linea_tabla(const std::array<double, 8>& valores, std::string& linea);

// One table line, decoded.
struct linea_tabla {
  std::size_t numero_linea = 0;  // in the log, from 1
  astro::fecha_civil fecha;
  double ar_horas = 0;          // right ascension, decimal hours 0..24
  double dec_grados = 0;        // declination, decimal degrees
  double delta = 0;             // Earth-comet distance, AU
  double r = 0;                 // Sun-comet distance, AU
  double elongacion = 0;        // degrees
  double fase = 0;              // phase angle, degrees
  double magnitud = 0;          // by the law the command uses (the log's, unless recomputed)
  double magnitud_corrida = 0;  // as the log shows it: the run's law
};

// The date of a packed date field ("2027.0132"), or false.
// Notes:
// 1. The run packs year + month / 100 + day / 10000, the day carrying the
//    time of day as a fraction, and the field rounds that half up to the
//    fourth decimal. So the day shown is the day of the month rounded half
//    up: January 31.7 shows as day 32 of January. The date returned is the
//    0 h nearest the instant (within half a day): day DD of month MM is
//    day 1 of MM plus DD - 1 days, carried into the next month (and year)
//    by the program's calendar, so "2027.0132" is 2027 February 1. The
//    time of day itself is lost in the rounding.
// 2. A month outside 1..12, a day 0, or a day beyond the month's last
//    day + 1 cannot come from a run and is refused.
bool fecha_de_empaquetada(std::string_view campo, astro::fecha_civil& fecha);

// Decimal hours of a packed right ascension field ("19.4052" is 19 h
// 40.52 min), or false when the minutes pass 60 or the hours reach 24.
// Note: minutes of exactly 60 are a whole hour; the cut to the decimals
// shown can give them (toward minus infinity for a negative declination:
// -26 deg 59.99996 arcmin shows as "-26.600").
bool horas_de_ar(std::string_view campo, double& horas);

// Decimal degrees of a packed declination field ("+44.200" is +44 deg
// 20.0 arcmin; "-0.346" is -34.6 arcmin), or false when the sign is missing,
// the minutes pass 60 or the degrees pass 90 ("-26.600" is -27 deg).
bool grados_de_dec(std::string_view campo, double& grados);

// Decodes one table line of the log (without its line end). Returns nullptr
// on success, else the reason the line is not a table line (Spanish text).
const char* leer_linea_tabla(std::string_view linea, linea_tabla& salida);

}  // namespace catalogo
