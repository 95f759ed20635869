// The season at a glance: for each night of the span and each quarter hour
// of the night, whether it is dark, whether the Moon is up, and for each
// listed comet whether it stands in one of its windows.
#pragma once

#include <string>
#include <vector>

#include "cielo/constantes.h"
#include "cielo/noche.h"
#include "cielo/sitio.h"

namespace observador {

// One window as the table lists it.
struct ventana_de_temporada {
  int numero = 0;              // the comet's
  std::string nombre;          // UTF-8
  double inicio = 0, fin = 0;  // Julian days, UT
  double magnitud = 0;         // computed, at the window's best instant
};

// One night of the span and its listed windows.
struct noche_de_temporada {
  double noche_0h = 0;  // Julian day of 0 h UT of the night's date
  double mediodia =
      0;  // Julian day, UT, of the calendar's noon of that date (see `mediodia_del_reloj`)
  cielo::noche n;
  std::vector<ventana_de_temporada> ventanas;
};

// The calendar's step: one cell a quarter of an hour, days.
inline constexpr double paso_de_celda = 15.0 / cielo::minutos_por_dia;
inline constexpr int celdas_por_dia = 96;

// What one cell shows, the comet's state over the sky's.
enum class celda : unsigned char {
  dia,          // the Sun above the twilight altitude
  noche,        // dark, the Moon below the horizon
  luna,         // dark, the Moon above it
  cometa,       // the comet in a window, the Moon down
  cometa_luna,  // the comet in a window, the Moon up
};

struct calendario_de_cometa {
  int numero = 0;
  std::string nombre;
  double magnitud = 0;                     // the brightest of its windows (the calendars' order)
  std::vector<std::vector<celda>> celdas;  // [night][row]
  // Its best night (`mejor_noche` of the span's): the most minutes in its
  // windows, to the nearest minute; among equals the brightest, then the
  // first. Its minutes and the brightest magnitude of its windows.
  std::size_t mejor_noche = 0;
  double minutos_mejor = 0;
  double magnitud_mejor = 0;
};

struct temporada {
  cielo::sitio lugar;
  std::vector<double> noches_0h;
  std::vector<double> mediodias;  // each night's noon of the clock, Julian day UT
  std::string reloj = "UTC";      // the clock of the rows, as the page says it
  // The rows shown: cells `primera_fila` to `primera_fila + filas - 1` of
  // each day counted from the clock's noon.
  int primera_fila = 0, filas = celdas_por_dia;
  std::vector<std::vector<celda>> cielo;      // [night][row]: dia, noche or luna
  std::vector<calendario_de_cometa> cometas;  // brightest first
};

// The calendar's noon of the date whose 0 h UT is `noche_0h` at site `s`:
// 12 h of the zone chosen by `elegir_zona` when `en_zona`, else the whole
// hour of UTC nearest local mean noon; Julian day, UT.
double mediodia_del_reloj(double noche_0h, const cielo::sitio& s, bool en_zona);

// The calendar of the nights `noches` at site `s`, its rows in the clock
// `reloj` ("UTC" or a zone's name).
//
// 1. A cell is sampled at its middle instant: dark when the night holds it
//    (from the evening twilight instant, included, to the morning one); the
//    Moon up when its centre stands above `horizonte_luna`; the comet's
//    when one of its windows holds it.
// 2. The rows are the hours of the darkest span of any night, widened by
//    an hour each side within the day; every row for polar nights or days.
// 3. The comets with at least one window, brightest first (their brightest
//    window's magnitude, then their number).
temporada temporada_de(const std::vector<noche_de_temporada>& noches, const cielo::sitio& s,
                       const std::string& reloj = "UTC");

// The middle instant (Julian day, UT) of a cell, and its first instant.
double centro_de_celda(const temporada& t, std::size_t noche, int fila);
double inicio_de_celda(const temporada& t, std::size_t noche, int fila);

}  // namespace observador
