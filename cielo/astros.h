// The Sun and a comet seen from the site at one instant, on the program's
// own theories: the Sun of the ephemeris run and the run's geocentric place.
#pragma once

#include "astro/elementos.h"
#include "astro/geocentrico.h"
#include "cielo/horizonte.h"

namespace cielo {

// The program's Sun as a geocentric vector, equatorial J2000, AU.
vector3 sol_geocentrico(const instante_del_cielo& i);

// The Sun's geometric altitude (centre of the disc), degrees.
double altura_del_sol(const instante_del_cielo& i);

struct cometa_visto {
  astro::posicion_geocentrica geocentrica;  // J2000, light time, as a run computes it
  lugar_horizontal horizontal;              // topocentric, geometric
};

// The comet at instant `i`: its geocentric place at TT (the run's chain,
// light time included), then precessed and seen from the site. Throws
// `fuera_de_limite` when the solver cannot place it, `error_de_ejecucion`
// on a failing arithmetic.
cometa_visto cometa_en(const astro::elementos_cometa& cometa, const instante_del_cielo& i);
// The same for a comet prepared once for many instants.
cometa_visto cometa_en(const astro::cometa_preparado& cometa, const instante_del_cielo& i);

// The geocentric vector, equatorial J2000 (AU), of a geocentric place.
vector3 vector_geocentrico(const astro::posicion_geocentrica& p);

}  // namespace cielo
