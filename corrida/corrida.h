// The ephemeris run: a loop over comets, and for each comet a loop over its
// dates.
//
//   corrida_efemerides          set-up dialog, the run's dates and their
//                               Sun (fechas_de_la_corrida), then for each comet:
//     siguiente_cometa          read its elements, print its header block
//     calcular_fecha            for each date: the geocentric place, then
//       calcular_lugar          quantities, count, filter, table line text
//       escribir_linea          name and table line on the screen and in the log
//   corrida_en_hilos            the same comets computed on worker threads,
//                               written in comet order (hilos.cpp)
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "astro/calendario.h"
#include "astro/elementos.h"
#include "astro/geocentrico.h"
#include "astro/sol.h"
#include "catalogo/campos.h"
#include "corrida/dialogo.h"

namespace corrida {

// The loop state of a run.
struct estado_corrida {
  double numero_cometa = 0;        // the comet being computed; its line in every field file
  double dia_juliano_actual = 0;   // Julian day of the date being computed
  double contador_efemerides = 0;  // dates computed for the current comet
  bool nombre_impreso = false;     // the comet's name line has been printed
  bool catalogo_agotado = false;   // a comet past the end of "nombre.txt" has been named
};

// The dates of a run, the same for every comet: the Julian days from
// `fecha_inicial` by `intervalo_dias`, as the run steps through them, and the
// Sun's place of each, computed once per run instead of once per comet.
//  1. The table stops at the first date past `numero_efemerides` (computed
//     and dropped), or at `fechas_tabuladas` dates; a later date's Sun is
//     computed where it is needed.
//  2. A date whose Sun stops with a run-time error ends the table; the error
//     is kept in `error_del_sol` and thrown where the run reaches that date,
//     so it comes when and where it came before.
//  3. So is each date's calendar date, where it can be computed; where it
//     stops with an error, the place computes it, and stops there, after
//     the orbit.
struct fecha_de_corrida {
  double dia_juliano = 0;
  astro::lugar_sol sol;
  bool con_calendario = false;  // `calendario` holds juliana_a_fecha(dia_juliano)
  astro::fecha_calendario calendario;
};
struct fechas_de_corrida {
  std::vector<fecha_de_corrida> fechas;
  std::exception_ptr error_del_sol;      // the Sun of date fechas.size() failed
  bool completas = false;                // every date of a comet is in `fechas`
  astro::fecha_calendario ultima_fecha;  // when complete: the calendar date of the last
                                         // date, as a comet's dates leave the run's record
};
inline constexpr std::size_t fechas_tabuladas = 16384;  // 384 KB of dates at most
fechas_de_corrida fechas_de_la_corrida(const parametros_corrida& parametros);

// The Sun's place of date number `indice` (0 for the first) at Julian day
// `dia_juliano`: from the table, or computed.
astro::lugar_sol sol_de_la_fecha(const fechas_de_corrida& fechas, double indice,
                                 double dia_juliano);

// The table's date number `indice`, or nullptr past the table.
const fecha_de_corrida* fecha_tabulada(const fechas_de_corrida& fechas, double indice);

// The whole run after the menu: the set-up dialog, the start date turned into
// `fecha_inicial`, every comet, then the end of the run. `fecha` is the run's
// one calendar-date record (the start date, each perihelion date and each
// computed date pass through it). Ends the program.
[[noreturn]] void corrida_efemerides(astro::fecha_calendario& fecha);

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
// 4. The log's buffered lines are written out first, once they come to 16 KB.
bool siguiente_cometa(const parametros_corrida& parametros, estado_corrida& estado,
                      astro::elementos_cometa& cometa, astro::fecha_calendario& fecha,
                      catalogo::campos_leidos& leidos);

// The comet's header block on the screen and in the log: a blank line, the
// title with the name, the elements (labelled " H=" on the screen and " G="
// in the log for the magnitude parameter) and the column header.
void cabecera_cometa(const astro::elementos_cometa& cometa);

// The numbers of the header's elements line as written (`escribir_numero`'s
// text: the number and one blank), in the line's order: the perihelion's
// Julian day, PERI, NODO, INCL (single precision), EXC, Q and the magnitude
// parameter. Touches nothing shared: worker threads make them for their
// comets, and the screen and the log take the same texts.
struct numeros_de_cabecera {
  std::array<std::string, 7> textos;
};
numeros_de_cabecera numeros_de_la_cabecera(const astro::elementos_cometa& cometa);
// `cabecera_cometa` with the numbers made already.
void cabecera_cometa(const astro::elementos_cometa& cometa, const numeros_de_cabecera& numeros);

// One date of the current comet at `dia_juliano_actual`: `calcular_lugar`,
// then the name and table line if it is listed, and the step to the next
// date. False once the comet's dates are done. The orbit solver may end the
// run with `fuera_de_limite`. `cometa` is the comet's elements with what
// its places need of them computed once (`preparar_cometa`).
bool calcular_fecha(const parametros_corrida& parametros, estado_corrida& estado,
                    const astro::cometa_preparado& cometa, const fechas_de_corrida& fechas,
                    astro::fecha_calendario& fecha);

// What one computed date gives: the end of the comet's dates (that date is
// computed and dropped), a date not listed, or a listed date.
enum class fecha_calculada { fin, sin_linea, con_linea };

// The computation of one date at `dia_juliano_actual`, without writing: the
// Sun's place (`fechas`), the comet's geocentric place (its calendar date
// stored in `fecha`), the observing quantities, the date count (`fin` once
// it passes `numero_efemerides`), the filter and, for a listed date, the
// table line's text in `linea` and in `llana` whether it is plain
// (`sesion::linea_llana`). Touches nothing shared: worker threads run it for
// their comets.
fecha_calculada calcular_lugar(const parametros_corrida& parametros, estado_corrida& estado,
                               const astro::cometa_preparado& cometa,
                               const fechas_de_corrida& fechas, astro::fecha_calendario& fecha,
                               std::string& linea, bool& llana);

// A listed date's lines: the comet's name above its first listed date, then
// the table line, each on the screen and then in the log. `llana`: the table
// line is plain (`linea_llana`).
void escribir_linea(estado_corrida& estado, const astro::elementos_cometa& cometa,
                    std::string_view linea, bool llana);

// The start of the comet step: the log written out, the next comet number,
// the date and count set back, the log's blank line; false once the number
// passes `numero_cometas`.
bool paso_de_cometa(const parametros_corrida& parametros, estado_corrida& estado);

// The note, once per run, for a comet that "nombre.txt" does not hold.
void avisar_si_agotado(const parametros_corrida& parametros, estado_corrida& estado,
                       bool con_nombre);

// The threads a run of `parametros` is computed on: EFEMERIDES_HILOS when it
// is set (1 or 0: none), else every core when the run is big enough to gain
// (at least `lugares_para_hilos` places over `cometas_para_hilos` comets or
// more, `lugares_para_pocos_cometas` over two or three) and all its dates
// are in `fechas`; 1 means the run's own thread alone. Below those the
// workers' start costs what they gain; two or three comets, a comet being
// the least a worker takes, gain only from twice the places
// (docs/velocidad.md).
inline constexpr double lugares_para_hilos = 2048;
inline constexpr double cometas_para_hilos = 4;
inline constexpr double lugares_para_pocos_cometas = 4096;
unsigned hilos_de_corrida(const parametros_corrida& parametros, const fechas_de_corrida& fechas);

// The rest of the run from the comet whose header `siguiente_cometa` has
// just written: every comet computed on `hilos` worker threads, a window of
// comets ahead of the one being written, and each comet's lines written by
// the run's own thread in comet order, as the one-thread run writes them.
// A comet that stops the run (`fuera_de_limite`, a run-time error) has its
// lines up to that date written and its error thrown here, with `estado`
// and `cometa` as the one-thread run leaves them; nothing of a later comet
// is written. Returns true when the comets are done; false, having done
// nothing, when the system starts no thread (the one-thread run goes on).
bool corrida_en_hilos(const parametros_corrida& parametros, const fechas_de_corrida& fechas,
                      unsigned hilos, estado_corrida& estado, astro::elementos_cometa& cometa,
                      catalogo::campos_leidos& leidos);

}  // namespace corrida
