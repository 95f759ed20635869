// The night of a date at the site: while the Sun's centre is below the
// twilight altitude.
#pragma once

#include "cielo/constantes.h"
#include "cielo/sitio.h"

namespace cielo {

enum class clase_de_noche {
  normal,     // the Sun sinks below the twilight altitude and rises above it again
  sin_noche,  // the Sun stays above it all day (polar summer)
  polar,      // the Sun stays below it all day: the night is the whole day
};

struct noche {
  clase_de_noche clase = clase_de_noche::sin_noche;
  double inicio = 0;  // Julian day, UT
  double fin = 0;     // Julian day, UT
};

// Sampling step of the Sun's altitude, days.
inline constexpr double paso_del_sol = 10.0 / minutos_por_dia;

// The night of the calendar date whose 0 h UT is `dia_juliano_0h`, at site
// `s`, for the twilight altitude `crepusculo` (degrees).
//
// 1. The day is taken from local mean noon of the date (12 h less the
//    longitude at 15 degrees an hour) to the next local mean noon; the night
//    is its dark span: from the evening instant when the Sun's centre sinks
//    below `crepusculo` to the morning instant when it rises above it,
//    each within a second.
// 2. A day that is dark from noon to noon is a polar night, and the night
//    is that whole day; a day without a dark span has no night.
// 3. Should a day have two dark spans (the Sun skimming the twilight
//    altitude near the polar circles' seasons), the longer is the night.
noche noche_de(double dia_juliano_0h, const sitio& s, double crepusculo);

// Local mean noon, Julian day UT, of the date whose 0 h UT is `dia_juliano_0h`.
double mediodia_local(double dia_juliano_0h, const sitio& s);

}  // namespace cielo
