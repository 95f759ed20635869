// The clock of visibilidad's tables and CSVs: instants (Julian days, UT)
// written as dates and times, in UTC or in the chosen zone.
#pragma once

#include <string>

#include "sesion/zona_horaria.h"

namespace observador {

// How the tables show times: in UTC, or in the zone chosen by
// `elegir_zona`. The night's line says the clock once (UTC, or the zone's
// abbreviation at the night's start); a time in the zone whose
// abbreviation differs (the night of a change of time) carries its own.
// A time that is neither in the evening of the night's date (from 12 h on)
// nor in the morning after (before 12 h) carries its date, "MM-DD HH:MM".
struct reloj_tabla {
  bool en_zona = false;
  std::string abreviatura = "UTC";  // the clock the night's line says
  double noche_0h = 0;              // Julian day of 0 h UT of the night's date (0: no dates)
};

// The clock of the night of `noche_0h`: its abbreviation at `instante`.
reloj_tabla reloj_de_noche(bool en_zona, double noche_0h, double instante);

// The clock's date and time of an instant (Julian day, UT), to the minute.
sesion::hora_civil en_reloj(double dia_juliano, const reloj_tabla& r);

// Texts of instants (Julian days, UT), rounded to the second or the minute.
std::string texto_fecha(double dia_juliano);  // AAAA-MM-DD of the day that holds the instant
std::string texto_iso(double dia_juliano);    // AAAA-MM-DDTHH:MM:SSZ
std::string texto_hora(double dia_juliano);   // HH:MM
// A table's time by `r`: "HH:MM", with its date and abbreviation as `r` says.
std::string texto_hora(double dia_juliano, const reloj_tabla& r);

// "12 h 16 min" for a span of days.
std::string texto_duracion(double dias);

}  // namespace observador
