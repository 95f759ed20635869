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

// Exit statuses.
inline constexpr int salida_con_lineas = 0;   // lines written
inline constexpr int salida_sin_lineas = 1;   // no window on any night, or no comet
inline constexpr int salida_uso = 2;          // a wrong command line
inline constexpr int salida_archivos = 3;     // unreadable catalogue or unwritable output

// Runs the command with `argumentos` (without the program's name): data to
// `salida`, diagnostics to `errores`. Returns the exit status.
int visibilidad(const std::vector<std::string>& argumentos, std::ostream& salida,
                std::ostream& errores);
