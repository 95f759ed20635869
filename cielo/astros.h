// The Sun and a comet seen from the site at one instant: the program's Sun,
// and the comet's place on its conic with the Earth of eraEpv00.
#pragma once

#include "astro/elementos.h"
#include "astro/geocentrico.h"
#include "cielo/horizonte.h"
#include "cielo/lugar_cometa.h"

namespace cielo {

// The program's Sun as a geocentric vector, equatorial J2000, AU.
vector3 sol_geocentrico(const instante_del_cielo& i);

// The Sun's geometric altitude (centre of the disc), degrees.
double altura_del_sol(const instante_del_cielo& i);

struct cometa_visto {
  astro::posicion_geocentrica geocentrica;  // astrometric J2000, light time (its `fecha` unset)
  lugar_cometa lugar;                       // the vectors it comes from
  lugar_horizontal horizontal;              // topocentric, geometric
};

// The comet at instant `i`: its astrometric place at TT (`lugar_del_cometa`
// with the instant's Earth), then seen from the site: the parallax, the
// Sun's deflection, the aberration, the precession and nutation. The
// elements must satisfy `conica_valida` (the readers refuse the others).
cometa_visto cometa_en(const astro::elementos_cometa& cometa, const instante_del_cielo& i);

// The comet's astrometric geocentric vector, J2000 (AU), at instant `i`.
vector3 cometa_astrometrico(const astro::elementos_cometa& cometa, const instante_del_cielo& i);

// The comet's apparent place seen from the Earth's centre at instant `i`,
// in J2000 axes (AU): its astrometric place turned by the Sun's deflection
// and the aberration (`aparente_j2000`).
vector3 cometa_aparente(const astro::elementos_cometa& cometa, const instante_del_cielo& i);

// How fast a place of date moves on the sky, as a mount or a guider takes
// it: arcseconds of a great circle per minute of time.
struct ritmo_ecuatorial {
  double ar_arcsec_min = 0;   // d(right ascension)/dt cos(declination)
  double dec_arcsec_min = 0;  // d(declination)/dt
};

// The rates of the comet's apparent place of date seen from the site of
// `i` (`topocentrico_de_fecha` of `l.astrometrico`), from the velocities:
// the comet's (at the light's departure, scaled by the light time's rate)
// less the Earth's and the site's turn with the Earth. The aberration's and
// the precession's own changes (under 0.0001" a minute) are left out.
ritmo_ecuatorial ritmo_de_fecha(const lugar_cometa& l, const instante_del_cielo& i);

// The geocentric vector, equatorial J2000 (AU), of a geocentric place.
vector3 vector_geocentrico(const astro::posicion_geocentrica& p);

// The geocentric place (hours, degrees, AU) of a comet's place.
astro::posicion_geocentrica posicion_de(const lugar_cometa& l);

}  // namespace cielo
