// What observaciones writes: the table of the fits, the same as CSV, the
// notes beside them and the residuals' file.
#pragma once

#include <string>
#include <vector>

#include "observaciones/ajuste.h"
#include "sesion/tabla_csv.h"

namespace observaciones {

// The comet's block of the table: its name and perihelion, one line per
// side, and the notes of the sides whose n was held fixed or that could not
// be fitted.
std::string tabla_de_cometa(const ajuste_de_cometa& c);

// A row of the fits' CSV: one side of a comet.
struct fila_de_ajuste {
  const ajuste_de_cometa& cometa;
  const ajuste_de_tramo& tramo;
};
// The fits' CSV's columns (a side without a fit leaves its law's cells
// empty), the CSV header and one comet's lines, one per side.
const std::vector<sesion::columna_csv<fila_de_ajuste>>& columnas_csv();
std::string cabecera_csv();
std::string lineas_csv(const ajuste_de_cometa& c);

// The notes of a comet's sides (n held fixed, too few values), each a line
// for standard error beside a CSV; empty when there are none.
std::vector<std::string> notas_de_cometa(const ajuste_de_cometa& c);

// A row of the residuals' CSV: one record of a comet, reduced.
struct fila_de_residuo {
  const ajuste_de_cometa& cometa;
  const observacion_reducida& observacion;
};
// The residuals' CSV's columns, and the CSV: a header, then each record of
// each comet.
const std::vector<sesion::columna_csv<fila_de_residuo>>& columnas_residuos();
std::string cabecera_residuos();
std::string lineas_residuos(const ajuste_de_cometa& c);

}  // namespace observaciones
