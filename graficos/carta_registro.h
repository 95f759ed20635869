// graficar's finder chart of one comet of the log (dibujo/carta.h draws it):
// each listed line a mark at 0 h TT of its date, the track broken where the
// run's dates are missing.
#pragma once

#include <string>

#include "dibujo/carta.h"
#include "graficos/registro.h"

namespace graficos {

// The comet's listed lines as the chart's track: the lines' dates, places
// and shown magnitudes, and the stretches of `inicios_de_tramos`.
dibujo::camino_carta camino_de(const cometa_registro& c);

// Appends the comet's finder chart (it has one listed line at least).
void agregar_carta(std::string& s, const cometa_registro& c, const dibujo::opciones_carta& o);

}  // namespace graficos
