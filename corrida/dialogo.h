// The main menu and the set-up dialog of an ephemeris run.
#pragma once

#include <string_view>

#include "astro/calendario.h"
#include "catalogo/numeros_archivo.h"


// The column header of the table, 58 characters like its lines.
inline constexpr std::string_view cabecera_columnas =
    "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag";

// The answers of the run set-up dialog, each stored exactly as typed.
struct parametros_corrida {
  double limite_magnitud = 0;
  double numero_cometas = 0;
  double numero_efemerides = 0;
  double intervalo_dias = 0;  // days; may be fractional or negative
  double opcion_cielo = 0;    // exactly 1: whole sky
  double ar_maxima = 90;      // hours, packed HH.MM
  double ar_minima = -90;
  double dec_maxima = 100;  // degrees, packed GG.MM
  double dec_minima = -100;
  double fecha_inicial = 0;  // Julian day of the first date of every comet, set by the
                             // run from the start date as soon as it is typed
};

// Prints the two menu lines and asks the third; returns the choice, a
// single-precision number as typed.
float menu_principal();

// The run set-up: the sponsor banner, `EFC2000.DAT` opened for appending as
// `registro_efemerides`, a key, the questions, the start date (stored in
// `fecha`, the run's calendar-date record) and the two header lines on the
// screen and in the log. The caller turns the start date into
// `fecha_inicial`: the dialog does no astronomy.
parametros_corrida preparar_corrida(fecha_calendario& fecha);

// Closes the log and ends the program with exit status 0.
[[noreturn]] void terminar_corrida();
