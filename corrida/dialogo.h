// The main menu and the set-up dialog of an ephemeris run.
#pragma once

#include <string_view>

#include "astro/calendario.h"
#include "catalogo/numeros_archivo.h"
#include "catalogo/textos_registro.h"

namespace corrida {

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
// `registro_efemerides`, a key, the questions and the start date (stored in
// `fecha`, the run's calendar-date record). The caller turns the start date
// into `fecha_inicial` (the dialog does no astronomy) and only then writes
// the two header lines with `cabeceras_de_corrida`.
parametros_corrida preparar_corrida(astro::fecha_calendario& fecha);

// The run's title and column header, on the screen and in the log.
void cabeceras_de_corrida();

// A line on the screen, then the same line in the log.
void escribir_en_ambos(std::string_view linea);

// Closes the log and ends the program with exit status 0.
[[noreturn]] void terminar_corrida();

}  // namespace corrida
