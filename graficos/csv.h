// The CSV of a run: one row per table line, with the decoded values.
#pragma once

#include <string>
#include <vector>

#include "graficos/registro.h"
#include "sesion/tabla_csv.h"

namespace graficos {

// A row of the run's CSV: a table line of a comet, the comet's name already
// a CSV field.
struct fila_corrida {
  const std::string& nombre_csv;
  const catalogo::linea_tabla& linea;
};

// The CSV's columns, in order: cometa, fecha, ar_horas, dec_grados,
// delta_ua, r_ua, elongacion_grados, fase_grados, magnitud (by the law the
// command uses), magnitud_corrida (the log's). The name is UTF-8 in double
// quotes (a quote inside doubled); the date is ISO 8601, the 0 h nearest the
// listed instant; right ascension in decimal hours and declination in
// decimal degrees with six decimals; the other values with the decimals of
// the table.
const std::vector<sesion::columna_csv<fila_corrida>>& columnas_csv_corrida();

// A header line, then one row per table line of every comet of the run.
// Lines end in LF.
std::string csv_corrida(const corrida_registro& corrida);

}  // namespace graficos
