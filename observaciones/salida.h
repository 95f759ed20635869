// What observaciones writes: the table of the fits, the same as CSV, the
// notes beside them and the residuals' file.
#pragma once

#include <string>
#include <vector>

#include "observaciones/ajuste.h"

namespace observaciones {

// The comet's block of the table: its name and perihelion, one line per
// side, and the notes of the sides whose n was held fixed or that could not
// be fitted.
std::string tabla_de_cometa(const ajuste_de_cometa& c);

// The CSV header and one comet's lines, one per side (a side without a fit
// leaves its numbers empty).
std::string cabecera_csv();
std::string lineas_csv(const ajuste_de_cometa& c);

// The notes of a comet's sides (n held fixed, too few values), each a line
// for standard error beside a CSV; empty when there are none.
std::vector<std::string> notas_de_cometa(const ajuste_de_cometa& c);

// The residuals' CSV: a header, then each record of each comet.
std::string cabecera_residuos();
std::string lineas_residuos(const ajuste_de_cometa& c);

}  // namespace observaciones
