// The output of `visibilidad`: an aligned Spanish table for people, or CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cielo/noche.h"
#include "cielo/sol_y_luna.h"
#include "observador/detalles.h"
#include "observador/ventanas.h"
#include "sesion/zona_horaria.h"

namespace observador {

// One line of output: a window of a comet in a night.
struct linea_visibilidad {
  double noche_0h = 0;  // Julian day of 0 h UT of the night's date
  int numero = 0;       // the comet's number
  std::string nombre;   // UTF-8
  ventana v;
  detalles_ventana d;          // at v.mejor
  cielo::paso_diario paso;     // the comet's pass in the night's day
  cielo::sol_y_luna sol_luna;  // the night's Sun and Moon (the CSV's last columns)
};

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

// CSV: the header line, and one line a window (decimal degrees and hours,
// the name quoted when it holds a comma, a quote or a line end).
std::string cabecera_csv();
std::string linea_csv(const linea_visibilidad& l);

// The columns of the table after the comet's number and name: the name
// `--columnas` gives it, and whether the default table shows it.
struct columna_tabla {
  std::string_view nombre;  // "altura"
  std::string_view rotulo;  // its header, "Altura"
  bool a_la_derecha;        // numbers end where their label ends
  bool por_omision;         // in the table without --columnas
  std::string (*valor)(const linea_visibilidad& l, const reloj_tabla& r);
};
const std::vector<columna_tabla>& columnas_de_tabla();

// The table: a night's title (what the night is, its Sun and Moon, in the
// clock of `r`), and its lines under their header, the columns numbered
// `columnas` of `columnas_de_tabla()`, each as wide as its widest text.
std::string titulo_de_noche(double noche_0h, const cielo::noche& n, double crepusculo,
                            const reloj_tabla& r, const cielo::sol_y_luna* sol_luna = nullptr);
std::string tabla_de_noche(const std::vector<linea_visibilidad>& lineas,
                           const std::vector<std::size_t>& columnas, const reloj_tabla& r);
// "12 h 16 min" for a span of days.
std::string texto_duracion(double dias);

// The texts both tables share: right ascension "19h40.5m", declination
// "+44°12'", the constellation's Spanish name padded to the longest.
std::string texto_ar(double horas);
std::string texto_dec(double grados);
std::string nombre_constelacion(const astro::constelacion* c);

// Whole degrees for the tables: an angle of [0, 360) rounded within it
// (359.6 is 0), and a signed value rounded without a "-0".
double angulo_redondo(double grados);
double entero_redondo(double valor);

// `valor` with `decimales` digits after the point appended to `t`, as
// printf's "%.Nf" writes it (both round the exact binary value).
void anadir_fijo(std::string& t, double valor, int decimales);

// A text padded with blanks to `ancho` characters (UTF-8 code points).
std::string rellenar(const std::string& t, std::size_t ancho);
// What a night without lines says: no comet (`ninguno`), or the one comet
// of an ephemeris, at the minimum altitude or higher.
std::string sin_cometas(double altura_minima, bool ninguno = true);

// The number of characters (code points) of a UTF-8 text.
std::size_t ancho_utf8(const std::string& texto);

}  // namespace observador
