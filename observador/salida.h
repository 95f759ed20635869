// The output of `visibilidad`: an aligned Spanish table for people, or CSV.
#pragma once

#include <string>

#include "observador/noche.h"
#include "observador/ventanas.h"

// One line of output: a window of a comet in a night.
struct linea_visibilidad {
  double noche_0h = 0;  // Julian day of 0 h UT of the night's date
  int numero = 0;       // the comet's number
  std::string nombre;   // UTF-8
  ventana v;
};

// Texts of instants (Julian days, UT), rounded to the second or the minute.
std::string texto_fecha(double dia_juliano);  // AAAA-MM-DD of the day that holds the instant
std::string texto_iso(double dia_juliano);    // AAAA-MM-DDTHH:MM:SSZ
std::string texto_hora(double dia_juliano);   // HH:MM

// CSV: the header line, and one line a window (decimal degrees and hours,
// the name quoted when it holds a comma, a quote or a line end).
std::string cabecera_csv();
std::string linea_csv(const linea_visibilidad& l);

// The table: a night's title (what the night is), its column header, its
// lines and what is said when no comet shows; `ancho_nombre` columns for the
// name.
std::string titulo_de_noche(double noche_0h, const noche& n, double crepusculo);
std::string cabecera_tabla(std::size_t ancho_nombre);
std::string linea_tabla(const linea_visibilidad& l, std::size_t ancho_nombre);
std::string sin_cometas(double altura_minima);

// The number of characters (code points) of a UTF-8 text.
std::size_t ancho_utf8(const std::string& texto);
