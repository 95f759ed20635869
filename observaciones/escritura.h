// --escribir: a comet's fitted law into the catalogue, H into "magnitud.txt"
// and its slope into "pendiente.txt" (the K of the law's 2.5 K log10 r: the
// fitted n), through the one replace path.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "observaciones/ajuste.h"

namespace observaciones {

// The side whose law is written: `pedido` (--tramo), else the side that
// holds the comet's latest record.
const ajuste_de_tramo& tramo_para_escribir(const ajuste_de_cometa& c,
                                           std::optional<tramo_ajuste> pedido);

// Line `indice` (from 0) of a file's `bytes` replaced by `texto`, its line
// end and every other byte kept; none when the file has no such line.
std::optional<std::string> con_linea(const std::string& bytes, std::size_t indice,
                                     const std::string& texto);

// Writes the law of `c` (its side by `tramo_para_escribir`) into value
// `c.numero` of "magnitud.txt" as the run's lookup reads it (H, to 0.01, as
// the catalogue writes a number; the value's line end and every other byte
// kept) and into line `c.numero` of "pendiente.txt" as `leer_pendientes`
// reads it (K, to 0.01; a missing file is made with an empty
// line, K = 4, for every other of the `en_catalogo` comets), both at once
// or neither, the folder's lock held by the caller. Returns the exit status:
// `salida_hecho`; `salida_nada` when that side has no law; `salida_archivos`
// when a file is not one value or line per comet or cannot be replaced (each named
// on `errores`, nothing changed).
int escribir_ley(const ajuste_de_cometa& c, std::optional<tramo_ajuste> pedido, int en_catalogo,
                 std::ostream& errores);

}  // namespace observaciones
