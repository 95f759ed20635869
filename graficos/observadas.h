// graficar --observaciones: observers' magnitudes of the run's comets (ICQ
// records) and the law fitted to them, for the light curve.
#pragma once

#include <string>
#include <vector>

#include "catalogo/lectura_observaciones.h"
#include "graficos/registro.h"

namespace graficos {

struct magnitud_vista {
  double dia_juliano = 0;  // UT
  double magnitud = 0;
};

// What the light curve of one comet draws beside the prediction.
struct luz_observada {
  std::vector<magnitud_vista> valores;  // visual values without a mark, the ones fitted
  std::vector<magnitud_vista> limites;  // upper limits "[": the comet was fainter
  // Per line of the comet: the fitted law's magnitude, H + 5 log10 Delta +
  // 2.5 n log10 r with the line's Delta and r, by the law of the line's side
  // of perihelion; NaN where that side has no law.
  std::vector<double> ajustada;
};

// The observations of each comet of `corrida` among `lectura` (a comet is
// found by the designation its name begins with), each side of perihelion
// fitted by cielo's fit of one value per observer and night with the
// comet's elements as the log gives them. Notes:
//  1. A span of log10 r too short to fit n holds n at 4 (K = 4, the run's
//     law).
std::vector<luz_observada> luz_observada_de(const corrida_registro& corrida,
                                            const catalogo::lectura_observaciones& lectura);

}  // namespace graficos
