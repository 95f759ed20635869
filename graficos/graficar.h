// The command graficar: a run of the log EFC2000.DAT drawn as a web page of
// charts, and written as CSV.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sesion/orden.h"

namespace graficos {

// Runs the whole command with the words after its name: the list of runs
// and the help to `salida`, diagnostics to `errores`; a page or CSV named
// "-" goes to the standard output through the whole-file writer
// (`escribir_archivo`), which reports its own failure.
// Returns the exit status: 0 done; 1 nothing to draw (missing or empty log,
// no run, no such run); 2 a wrong command line; 3 the log cannot be read or
// an output cannot be written (an existing output is then left as it was).
// Main runs it through the command kit (`ejecutar_orden`).
int graficar(const std::vector<std::string>& argumentos, std::ostream& salida,
             std::ostream& errores);

// The command's table: its options, its help and its argument.
const sesion::orden& orden_graficar();

}  // namespace graficos
