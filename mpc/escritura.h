// The catalogue files, or an "elem4.txt", made from comets of the list.
#pragma once

#include <vector>

#include "mpc/lista.h"

namespace mpc {

// The files that menu choices 1, 3 and 2, fed these comets, would leave:
// "nombre.txt", "peri.txt", "nodo.txt", "inclina.txt", "campo_q.txt",
// "campo_e.txt", "magnitud.txt", "a\xA4o.txt", "mes.txt", "dia.txt" and
// "tp.txt", and beside them what the run does not read: "pendiente.txt"
// (each comet's K as the list spells it, an empty line where it is blank)
// and "epoca.txt" (the orbit's epoch AAAAMMDD, an empty line where it is
// blank). Notes:
//  1. The thirteen files are rewritten as one set, all at once or not at
//     all (reemplazo.h); a failure arrives as `error_de_ejecucion`.
void escribir_catalogo_mpc(const std::vector<cometa_mpc>& cometas);

// The two layouts of "elem4.txt" (ten and eleven values a record).
enum class disposicion_elem4 { primera = 1, segunda = 2 };

// Writes "elem4.txt" in `disposicion`, one record a line, values joined by
// commas, texts in double quotes, numbers as the list spells them, rewritten
// like the catalogue. The values that
// the program reads and drops carry: layout 1, the epoch (0 when not given),
// the reference and the packed designation; layout 2, the epoch, the slope
// parameter (the list's K, 0 when blank) and the reference.
void escribir_elem4_mpc(const std::vector<cometa_mpc>& cometas, disposicion_elem4 disposicion);

}  // namespace mpc
