// Observations of a comet's brightness, as observers report their total
// magnitudes, whatever the file's format: one observation, the reading of a
// whole file line by line by the formats known (formato_icq.h), and that
// reading said as the commands that fit the observations say it.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogo {

// One observation read.
struct observacion_brillo {
  std::string clave;        // the comet's designation key (`clave_de_designacion`)
  std::string designacion;  // as a catalogue name writes it: "2P", "C/1995 O1", "73P-B"
  int año = 0, mes = 0;
  double dia = 0;          // day of the month, its fraction the time of day (UT)
  double dia_juliano = 0;  // the instant, Julian day (UT)
  char metodo = ' ';       // S, B, M, I, E visual; C and others CCD or photographic
  bool limite = false;     // the comet was fainter than `magnitud`
  bool incierta = false;   // the observer marks the value uncertain
  double magnitud = 0;     // total magnitude
  std::string observador;  // observer code (may be empty)
  std::size_t linea = 0;   // line of the file, from 1
};

// The observations of a whole file's bytes.
struct lectura_observaciones {
  std::vector<observacion_brillo> observaciones;
  std::size_t omitidas = 0;                    // non-blank lines of no format known
  std::vector<std::size_t> primeras_omitidas;  // the first few of their line numbers
  std::vector<std::size_t> anteriores_1800;    // lines whose date is before 1800
};

// The visual methods (Sidgwick, Bobrovnikoff, Morris, in-focus,
// extrafocal): those fitted unless asked otherwise.
inline constexpr std::string_view metodos_visuales = "SBMIE";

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
