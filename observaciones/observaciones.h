// The command `observaciones`: observers' total magnitudes of the
// catalogue's comets (ICQ records) fitted to the law
// m - 5 log Delta = H + 2.5 n log r, before and after perihelion.
//
//   observaciones        the command line, the records, the catalogue, then:
//     cometas_del_archivo  each record to its comet of the catalogue
//     ajustar_cometa       distances, reduction, fit of each side (ajuste)
//     salida               the table or CSV, the notes, the residuals
//     escribir_ley         --escribir: H and K into the catalogue (escritura)
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace observaciones {

// Runs the command with `argumentos` (without the program's name): data to
// `salida`, diagnostics to `errores`. Returns the exit status: 0 some side
// fitted (and with --escribir, written); 1 no side with values enough,
// nothing written; 2 a wrong command line, or a comet --cometa does not
// find; 3 the records or the catalogue cannot be read (no record, a date
// before 1800), or an output cannot be written.
//  1. Main runs it through the command kit (`ejecutar_orden`), on the
//     standard streams.
int observaciones(const std::vector<std::string>& argumentos, std::ostream& salida,
                  std::ostream& errores);

}  // namespace observaciones
