// The ephemeris run: a loop over comets, and for each comet a loop over its
// dates.
//
//   corrida_efemerides          set-up dialog, then for each comet:
//     siguiente_cometa          read its elements, print its header block
//     calcular_fecha            for each date: Sun, geocentric place, then
//       linea_efemeride         quantities, count, filter, name and table line
#pragma once

#include "astro/elementos.h"
#include "astro/geocentrico.h"
#include "corrida/dialogo.h"
#include "astro/calendario.h"
#include "catalogo/campos.h"

// The loop state of a run.
struct estado_corrida {
  double numero_cometa = 0;        // the comet being computed; its line in every field file
  double dia_juliano_actual = 0;   // Julian day of the date being computed
  double contador_efemerides = 0;  // dates computed for the current comet
  bool nombre_impreso = false;     // the comet's name line has been printed
  bool catalogo_agotado = false;   // a comet past the end of "nombre.txt" has been named
};

// The whole run after the menu: the set-up dialog, the start date turned into
// `fecha_inicial`, every comet, then the end of the run. `fecha` is the run's
// one calendar-date record (the start date, each perihelion date and each
// computed date pass through it). Ends the program.
[[noreturn]] void corrida_efemerides(fecha_calendario& fecha);

// The comet step: the next comet number; false once it passes
// `numero_cometas`. Otherwise reads the comet's ten field files into `cometa`
// and `fecha`, replaces an eccentricity of exactly 1 by the single-precision
// 0.999999, sets the Julian day of perihelion and prints the header block.
//
// 1. A log line is written even on the last call: a finished run's log ends
//    in a blank line.
// 2. A value missing from a field file leaves the field as it was: the
//    previous comet's, or for the perihelion date the date `fecha` last held.
//    The first comet past the end of "nombre.txt" is named on standard error.
// 3. `leidos` holds the field files' values from their first lookup on.
// 4. The log's buffered lines are written out first, at every comet step.
bool siguiente_cometa(const parametros_corrida& parametros, estado_corrida& estado,
                      elementos_cometa& cometa, fecha_calendario& fecha, campos_leidos& leidos);

// The comet's header block on the screen and in the log: a blank line, the
// title with the name, the elements (labelled " H=" on the screen and " G="
// in the log for the magnitude parameter) and the column header.
void cabecera_cometa(const elementos_cometa& cometa);

// One date of the current comet at `dia_juliano_actual`: the Sun's place, the
// comet's geocentric place (its calendar date stored in `fecha`) and then
// `linea_efemeride`. False once the comet's dates are done. The orbit solver
// may end the run with `fuera_de_limite`. `cometa` is the comet's elements
// with what its places need of them computed once (`preparar_cometa`).
bool calcular_fecha(const parametros_corrida& parametros, estado_corrida& estado,
                    const cometa_preparado& cometa, fecha_calendario& fecha);

// The rest of one date: the observing quantities, the date count (false once
// it passes `numero_efemerides`: that date is computed and dropped), the
// filter, the name line above the comet's first listed date, the table line
// on the screen and in the log, and the step to the next date.
bool linea_efemeride(const parametros_corrida& parametros, estado_corrida& estado,
                     const elementos_cometa& cometa, double radio_vector,
                     const posicion_geocentrica& lugar, const fecha_calendario& fecha);
