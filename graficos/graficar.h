// The command graficar: a run of the log EFC2000.DAT drawn as a web page of
// charts, and written as CSV.
#pragma once

#include "sesion/orden.h"

// Runs the whole command with its command line. Returns the exit status:
// 0 done; 1 nothing to draw (missing or empty log, no run, no such run);
// 2 a wrong command line; 3 the log cannot be read or an output cannot be
// written (an existing output is then left as it was).
int graficar(int argc, char** argv);

// The command's table: its options, its help and its argument.
const orden& orden_graficar();
