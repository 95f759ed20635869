// The log's name and the texts that mark its runs and comets: written by the
// run, and read back by graficar to find them.
#pragma once

#include <string_view>

namespace catalogo {

inline constexpr std::string_view nombre_registro = "EFC2000.DAT";

// The first two lines of every run, on the screen and in the log.
inline constexpr std::string_view cabecera_corrida = "EFEMERIDES ECUATORIALES EQUIN. 2000,0";
// The column header of the table, 58 characters like its lines.
inline constexpr std::string_view cabecera_columnas =
    "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag";

// A comet's title is its name between these two texts.
inline constexpr std::string_view inicio_titulo_cometa = "EFEMERIDES ECUATORIALES DEL COMETA ";
inline constexpr std::string_view fin_titulo_cometa = " EQUIN. 2000,0";

}  // namespace catalogo
