// The reading of a file of observations of a comet's brightness, whatever
// its format: line by line by the formats known (formato_icq.h), and that
// reading said as the commands that fit or draw the observations say it.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogo/observacion_brillo.h"

namespace catalogo {

// The observations of a whole file's bytes.
struct lectura_observaciones {
  std::vector<observacion_brillo> observaciones;
  std::size_t omitidas = 0;                    // non-blank lines of no format known
  std::vector<std::size_t> primeras_omitidas;  // the first few of their line numbers
  std::vector<std::size_t> anteriores_1800;    // lines whose date is before 1800
};

// How many skipped line numbers `leer_observaciones_brillo` keeps.
inline constexpr std::size_t omitidas_nombradas = 5;
// The first year an observation may carry: earlier dates are mistakes.
inline constexpr int primer_año_observado = 1800;

// The observations of `bytes` (lines ending in LF or CR LF): a line is one
// when a format's reader reads it (today the ICQ record, `leer_registro_icq`);
// blank lines are passed over, any other line is skipped and counted.
lectura_observaciones leer_observaciones_brillo(std::string_view bytes);

// The observations of the file `archivo` ("-" the standard input) into `l`,
// for a command that fits or draws them; nothing when there are some to use,
// else the exit status (3) after its diagnostic on `errores`: the file
// cannot be read, a line's date lies before 1800 (the whole file is then
// refused), or no line is an observation. Lines skipped, and lines cut to
// the longest line read (`leer_archivo`), are named in a warning each.
std::optional<int> leer_archivo_de_observaciones(const std::string& archivo,
                                                 lectura_observaciones& l, std::ostream& errores);

}  // namespace catalogo
