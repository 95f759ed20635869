// The command `visibilidad`: for an observer's site, each night, the windows
// in which each comet of the catalogue in the current folder stands above a
// minimum altitude while the Sun is below the twilight altitude.
//
//   visibilidad            the command line, the catalogue, then each night:
//     noche_de             the Sun's evening and morning crossings
//     muestrear_noche      the night's instants, shared by every comet
//     ventanas_del_cometa  each comet's windows, greatest altitude, quantities
//     salida               the night's lines, brightest first: table or CSV
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sesion/orden.h"

namespace observador {

// Exit statuses: those of every command, named for this one.
inline constexpr int salida_con_lineas = sesion::salida_hecho;  // lines written
inline constexpr int salida_sin_lineas =
    sesion::salida_nada;  // no window on any night, or no comet

// Runs the command with `argumentos` (without the program's name): data to
// `salida`, diagnostics to `errores`. Returns the exit status. Main runs it
// through the command kit (`ejecutar_orden`), on the standard streams.
int visibilidad(const std::vector<std::string>& argumentos, std::ostream& salida,
                std::ostream& errores);

}  // namespace observador
