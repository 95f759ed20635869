// The comet's geocentric place for one date, corrected for light time.
#pragma once

#include "astro/calendario.h"
#include "astro/elementos.h"
#include "astro/sol.h"

struct posicion_geocentrica {
  double ascension_recta = 0;  // hours, decimal, in [0, 24)
  double declinacion = 0;      // degrees, decimal, in (-90, 90)
  double delta = 0;            // Earth-comet distance, AU
  double r = 0;                // Sun-comet distance, AU
  fecha_calendario fecha;      // calendar date of the line's Julian day
};

// The place at Julian day t of the comet with elements `elementos`, given the
// Sun's place `sol` for t. May throw `fuera_de_limite` from the orbit solver.
posicion_geocentrica lugar_geocentrico(double t, const elementos_cometa& elementos,
                                       const lugar_sol& sol);
