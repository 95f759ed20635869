// The output of `visibilidad`: an aligned Spanish table for people, or CSV.
#pragma once

#include <string>

#include "cielo/noche.h"
#include "observador/detalles.h"
#include "observador/ventanas.h"

namespace observador {

// One line of output: a window of a comet in a night.
struct linea_visibilidad {
  double noche_0h = 0;  // Julian day of 0 h UT of the night's date
  int numero = 0;       // the comet's number
  std::string nombre;   // UTF-8
  ventana v;
  detalles_ventana d;   // at v.mejor
  cielo::paso_diario paso;     // the comet's pass in the night's day
};

// How the table shows times: in UTC, or in the zone chosen by
// `elegir_zona` with its abbreviation after each time.
struct reloj_tabla {
  bool en_zona = false;
};

// Texts of instants (Julian days, UT), rounded to the second or the minute.
std::string texto_fecha(double dia_juliano);  // AAAA-MM-DD of the day that holds the instant
std::string texto_iso(double dia_juliano);    // AAAA-MM-DDTHH:MM:SSZ
std::string texto_hora(double dia_juliano);   // HH:MM
// "HH:MM" in UTC, or "HH:MM ABREV" in the zone (the abbreviation padded to
// 5 columns): the table's times.
std::string texto_hora(double dia_juliano, const reloj_tabla& r);
// "AAAA-MM-DDTHH:MM:SSZ" in UTC, or "AAAA-MM-DD HH:MM ABREV" in the zone.
std::string texto_instante(double dia_juliano, const reloj_tabla& r);

// CSV: the header line, and one line a window (decimal degrees and hours,
// the name quoted when it holds a comma, a quote or a line end).
std::string cabecera_csv();
std::string linea_csv(const linea_visibilidad& l);

// The table: a night's title (what the night is), its column header, its
// lines and what is said when no comet shows; `ancho_nombre` columns for the
// name.
std::string titulo_de_noche(double noche_0h, const cielo::noche& n, double crepusculo,
                            const reloj_tabla& r = {});
std::string cabecera_tabla(std::size_t ancho_nombre, const reloj_tabla& r = {});
std::string linea_tabla(const linea_visibilidad& l, std::size_t ancho_nombre,
                        const reloj_tabla& r = {});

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
std::string sin_cometas(double altura_minima);

// The number of characters (code points) of a UTF-8 text.
std::size_t ancho_utf8(const std::string& texto);

}  // namespace observador
