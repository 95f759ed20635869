// The comet's geocentric place for one date, corrected for light time.
#pragma once

#include "astro/angulos.h"
#include "astro/calendario.h"
#include "astro/elementos.h"
#include "astro/orbita.h"
#include "astro/sol.h"

namespace astro {

struct posicion_geocentrica {
  double ascension_recta = 0;  // hours, decimal, in [0, 24)
  double declinacion = 0;      // degrees, decimal, in (-90, 90)
  double delta = 0;            // Earth-comet distance, AU
  double r = 0;                // Sun-comet distance, AU
  fecha_calendario fecha;      // calendar date of the line's Julian day
};

// What the place of one comet needs that depends on its elements alone,
// computed once per comet: the orbit's factors and the reduced inclination
// with its cosine and sine. Never stops the program (a factor that would
// fail is computed, and fails, where the place needs it).
struct cometa_preparado {
  const elementos_cometa* elementos = nullptr;  // must outlive the preparation
  orbita_preparada orbita;
  angulo_preparado inclinacion;
};
cometa_preparado preparar_cometa(const elementos_cometa& elementos);

// The place at Julian day t of the comet with elements `elementos`, given the
// Sun's place `sol` for t. May throw `fuera_de_limite` from the orbit solver.
posicion_geocentrica lugar_geocentrico(double t, const elementos_cometa& elementos,
                                       const lugar_sol& sol);
// The same for a prepared comet: the same bits, the same errors.
posicion_geocentrica lugar_geocentrico(double t, const cometa_preparado& cometa,
                                       const lugar_sol& sol);
// The same with the calendar date of t given (`juliana_a_fecha(t)`, which
// a run computes once per date for all its comets).
posicion_geocentrica lugar_geocentrico(double t, const cometa_preparado& cometa,
                                       const lugar_sol& sol, const fecha_calendario& fecha_de_t);

}  // namespace astro
