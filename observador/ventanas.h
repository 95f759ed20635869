// The windows of a comet in a night: while it stands at least at the
// minimum altitude.
#pragma once

#include <vector>

#include "astro/elementos.h"
#include "corrida/observacion.h"
#include "observador/astros.h"
#include "observador/noche.h"

// Sampling step of a comet's altitude through the night, days.
inline constexpr double paso_del_cometa = 20.0 / 1440;

// A night sampled for every comet: the instants and what the sky needs at
// each, computed once.
struct noche_muestreada {
  sitio lugar;
  std::vector<double> t;                      // Julian days, UT, from start to end
  std::vector<instante_del_cielo> instantes;  // one per instant of `t`
};

// The night `n` (not `sin_noche`) sampled at steps of at most `paso_del_cometa`.
noche_muestreada muestrear_noche(const noche& n, const sitio& s);

// What decides a window.
struct criterio_ventana {
  double altura_minima = 15;  // degrees
  bool refraccion = false;    // add standard refraction to the altitude
};

struct ventana {
  double inicio = 0, fin = 0;  // Julian days, UT
  double mejor = 0;            // Julian day, UT, of the greatest altitude
  double altura = 0;           // degrees, then (refracted when asked)
  cometa_visto en_mejor;       // the comet then
  observacion cantidades;      // elongation, phase, magnitude then
};

// The comet's windows in the night, in time order.
//
// 1. The altitude is sampled at the night's instants; windows are refined
//    as `tramos_no_negativos` says, with a margin for a comet that moves up
//    to 5 degrees an hour on the sky beside the Earth's turn.
// 2. Throws `fuera_de_limite` when the solver cannot place the comet at
//    some instant, `error_de_ejecucion` on a failing arithmetic.
std::vector<ventana> ventanas_del_cometa(const elementos_cometa& cometa,
                                         const noche_muestreada& noche,
                                         const criterio_ventana& criterio);
