// The magnitudes of a run's lines by the catalogue's law: the MPC's, with
// each comet's slope K, when the current folder's catalogue has
// "pendiente.txt"; else the log's own (the run's law, K = 4).
#pragma once

#include <string>
#include <vector>

#include "graficos/registro.h"

namespace graficos {

// Sets `magnitud` of every line of `corrida` and its `ley_magnitud`; returns
// the notes for standard error (without the command's name). Notes:
//  1. A comet of the log is found in the catalogue by its name, the first
//     line of "nombre.txt" that holds it exactly.
//  2. With the MPC's law the magnitude is H + 5 log10 Delta + 2.5 K log10 r
//     from the comet's header H and each line's Delta and r as the log
//     shows them (three decimals): within 0.02 magnitudes of the exact law
//     for Delta and r above 0.1 AU.
//  3. A comet not in the catalogue, without a readable header H, or a line
//     with a Delta or r of zero keeps the log's magnitude, and a note says so.
std::vector<std::string> aplicar_ley_de_magnitud(corrida_registro& corrida);

// The magnitude the page shows for a line: every chart, mark and summary
// row takes it from here.
inline double magnitud_mostrada(const catalogo::linea_tabla& l) { return l.magnitud; }

// Whether the lines' `magnitud` is the MPC law's, beside the log's
// `magnitud_corrida`, rather than the log's own.
bool con_ley_del_mpc(const corrida_registro& corrida);

// The law of `magnitud_mostrada`, as the page states it (one Spanish
// sentence, UTF-8): the run's `ley_magnitud`, or that the log's magnitude is
// shown when no law was applied.
std::string ley_de_magnitud(const corrida_registro& corrida);

}  // namespace graficos
