// What an observer asks of a window beyond its times and altitude: the
// constellation, the Moon, the day's rising, transit and setting, the motion
// and the tail's direction.
#pragma once

#include <vector>

#include "astro/constelaciones.h"
#include "astro/geocentrico.h"
#include "cielo/luna.h"
#include "cielo/movimiento.h"
#include "cielo/paso_diario.h"
#include "observador/ventanas.h"

namespace observador {

struct detalles_ventana {
  const astro::constelacion* en_constelacion = nullptr;  // of the geocentric J2000 place
  double luna_altura = 0;                                // degrees, topocentric, geometric
  double luna_iluminada = 0;                             // 0 to 1
  double luna_distancia = 0;                 // degrees, Moon-comet, both seen from the site
  cielo::movimiento_en_el_cielo movimiento;  // of the geocentric J2000 place
  double angulo_cola = 0;                    // position angle away from the Sun, degrees
};

// Half the span of the central difference that gives the motion, days.
inline constexpr double semipaso_movimiento = 0.5 / 24;

// The comet's astrometric geocentric J2000 vector (AU) at the Julian day
// `t` (UT), with the Earth at `t` (from the table of `referencia`).
cielo::vector3 cometa_geocentrico(const astro::elementos_cometa& cometa,
                                  const cielo::instante_del_cielo& referencia, double t);

// The comet's geocentric J2000 vector through the day from local noon
// `mediodia` (UT): its place at three nodes, 6 hours before that noon,
// 18 hours after it and 6 hours after the next, and the quadratic through
// them (the geocentric vector of a comet beyond 0.2 AU from the Earth and
// the Sun bends by under 0.1" from it in a day); for a comet nearer either,
// its place itself at each instant.
struct lugar_del_dia {
  const astro::elementos_cometa& cometa;
  const cielo::instante_del_cielo& referencia;
  double t0 = 0;            // Julian day, UT, of the first node
  bool directo = false;     // the place itself at each instant
  cielo::vector3 nodos[3];  // AU
  cielo::vector3 en(double dia_juliano_ut) const;
};
lugar_del_dia preparar_lugar_del_dia(const astro::elementos_cometa& cometa,
                                     const cielo::instante_del_cielo& referencia, double mediodia);

// The details at the instant `t` (UT), the comet's geocentric place there
// being `en_t` and the Moon's `luna` (AU, J2000); `lugar` gives the comet's
// place about `t` for the motion.
detalles_ventana detalles_en(const cielo::lugar_en_el_tiempo& lugar,
                             const cielo::instante_del_cielo& referencia, double t,
                             const astro::posicion_geocentrica& en_t, const cielo::vector3& luna);

// The observer's details of a comet's windows in a night: its pass in the
// night's day (from local noon `mediodia`, UT), computed once, and for each
// window the details at its best instant. Safe to call from several threads
// at once.
struct detalles_de_noche {
  cielo::paso_diario paso;
  std::vector<detalles_ventana> por_ventana;  // in the windows' order
};
detalles_de_noche detalles_de_ventanas(const std::vector<ventana>& ventanas,
                                       const astro::elementos_cometa& cometa,
                                       const noche_muestreada& noche, double mediodia);

}  // namespace observador
