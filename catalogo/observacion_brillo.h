// One observation of a comet's brightness, as observers report their total
// magnitudes, whatever the format of the file that holds it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalogo {

// One observation: what was seen of which comet, when, how and by whom.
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

// The visual methods (Sidgwick, Bobrovnikoff, Morris, in-focus,
// extrafocal): those fitted unless asked otherwise.
inline constexpr std::string_view metodos_visuales = "SBMIE";

}  // namespace catalogo
