// The windows of a comet in a night: while it stands at least at the
// minimum altitude.
#pragma once

#include <vector>

#include "astro/elementos.h"
#include "astro/magnitud.h"
#include "astro/observacion.h"
#include "cielo/astros.h"
#include "cielo/busqueda.h"
#include "cielo/constantes.h"
#include "cielo/noche.h"

namespace observador {

// Sampling step of a comet's altitude through the night, days.
inline constexpr double paso_del_cometa = 10.0 / cielo::minutos_por_dia;
// Greatest step between the instants at which a comet's place is computed
// (`cometa_en`), days; its place between them is interpolated.
inline constexpr double paso_de_nodos = 3.0 / 24;

// A night prepared for every comet, computed once.
struct noche_muestreada {
  cielo::sitio lugar;
  std::vector<double> t_nodos;                       // Julian days, UT, from start to end
  std::vector<cielo::instante_del_cielo> nodos;      // whole instants (with the Sun)
  std::vector<double> t;                             // the sampling instants
  std::vector<cielo::instante_del_cielo> instantes;  // the Earth's turn at each
  std::vector<cielo::vector3>
      luna_en_nodos;  // the Moon's geocentric J2000 vector (AU) at the nodes
};

// The instant of the night's middle node: the reference of the Earth's turn
// for every other instant of the night.
const cielo::instante_del_cielo& nodo_central(const noche_muestreada& m);

// The night `n` (not `sin_noche`) prepared: at least three nodes at most
// `paso_de_nodos` apart, samples at most `paso_del_cometa` apart, and the
// Moon at the nodes; the Earth from `tierras` when given (it must outlive
// the night), else from eraEpv00 at each instant.
noche_muestreada muestrear_noche(const cielo::noche& n, const cielo::sitio& s,
                                 const cielo::tabla_tierra* tierras = nullptr);

// visibilidad's night when the command line does not say: the Sun's
// altitude that ends the twilight (nautical twilight, -12) and a comet's
// lowest altitude that counts (15), degrees.
inline constexpr double crepusculo_por_omision = -12;
inline constexpr double altura_minima_por_omision = 15;

// What decides a window.
struct criterio_ventana {
  double altura_minima = altura_minima_por_omision;  // degrees
  bool refraccion = false;                           // add standard refraction to the altitude
  // When set, only the parts of windows inside these spans (in time order)
  // count, each part a window of its own.
  const std::vector<cielo::tramo>* solo_en = nullptr;
};

struct ventana {
  double inicio = 0, fin = 0;     // Julian days, UT
  double mejor = 0;               // Julian day, UT, of the greatest altitude
  double altura = 0;              // degrees, then (refracted when asked)
  cielo::cometa_visto en_mejor;   // the comet then
  astro::observacion cantidades;  // elongation, phase, magnitude then
};

// The comet's geocentric place through the night: its apparent place seen
// from the Earth's centre (`cometa_aparente`) at the nodes, and between them
// the quadratic through the three nearest nodes of that vector (the vector moves nearly in a
// straight line in a night, even for a comet beside the Earth).
struct trayectoria_nocturna {
  const noche_muestreada& noche;
  std::vector<cielo::vector3> en_nodos;  // AU
  cielo::vector3 en(double dia_juliano_ut) const;
};

// The elements must satisfy `cielo::conica_valida`.
trayectoria_nocturna trayectoria(const astro::elementos_cometa& cometa,
                                 const noche_muestreada& noche);

// The comet's windows in the night, in time order.
//
// 1. The altitude (of the interpolated place) is sampled at the night's
//    instants; windows are refined as `tramos_no_negativos` says, with a
//    margin for a comet that moves up to 5 degrees an hour on the sky beside
//    the Earth's turn.
// 2. The values at the greatest altitude are `cometa_en` at that instant
//    with the Earth and the Sun computed for it (the precession and
//    nutation of the night's middle node).
// 3. With `criterio.solo_en`, each window is cut to those spans and its
//    greatest altitude sought within each part.
// 4. The elements must satisfy `cielo::conica_valida`: every conic is
//    placed.
// 5. The magnitude is H + 5 log10 delta + 2.5 K log10 r with K = `pendiente`
//    (the run's law when it is 4).
std::vector<ventana> ventanas_del_cometa(const astro::elementos_cometa& cometa,
                                         const noche_muestreada& noche,
                                         const criterio_ventana& criterio,
                                         double pendiente = astro::pendiente_de_la_corrida);

}  // namespace observador
