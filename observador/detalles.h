// What an observer asks of a window beyond its times and altitude: the
// constellation, the Moon, the day's rising, transit and setting, the motion
// and the tail's direction.
#pragma once

#include <span>

#include "astro/constelaciones.h"
#include "astro/geocentrico.h"
#include "observador/luna.h"
#include "observador/movimiento.h"
#include "observador/paso_diario.h"
#include "observador/ventanas.h"

struct detalles_ventana {
  const constelacion* en_constelacion = nullptr;  // of the geocentric J2000 place
  double luna_altura = 0;     // degrees, topocentric, geometric
  double luna_iluminada = 0;  // 0 to 1
  double luna_distancia = 0;  // degrees, Moon-comet, both seen from the site
  movimiento_en_el_cielo movimiento;  // of the geocentric J2000 place
  double angulo_cola = 0;     // position angle away from the Sun, degrees
};

// Half the span of the central difference that gives the motion, days.
inline constexpr double semipaso_movimiento = 0.5 / 24;

// The comet's geocentric J2000 vector (AU) at the Julian day `t` (UT), by
// the run's chain, with the Sun computed at `t` and the rest of `referencia`.
vector3 cometa_geocentrico(const cometa_preparado& cometa, const instante_del_cielo& referencia,
                           double t);

// The details at the instant `t` (UT), the comet's geocentric place there
// being `en_t`.
detalles_ventana detalles_en(const cometa_preparado& cometa, const instante_del_cielo& referencia,
                             double t, const posicion_geocentrica& en_t);

// The comet's pass in the day from local noon `mediodia` (UT), at the night's
// site.
paso_diario paso_diario_del_cometa(const cometa_preparado& cometa, const noche_muestreada& noche,
                                    double mediodia);

// Fills each line's details (at its window's best instant) and the comet's
// pass of the night's day, computed once for all of them. Throws as
// `cometa_en`.
struct linea_visibilidad;
void completar_lineas(std::span<linea_visibilidad> lineas, const elementos_cometa& cometa,
                      const noche_muestreada& noche, double mediodia);
