// A comet's orbit carried under the planets: its heliocentric motion
// integrated under the Sun and the eight planets from its osculating
// elements at one epoch to other dates.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "cielo/conicas.h"
#include "cielo/planetas.h"

namespace cielo {

// How a propagation ended.
enum class fin_propagacion {
  hecha,             // every date reached
  fuera_de_teoria,   // the epoch or a date outside the planets' table (or eraPlan94's years)
  fallo_integrador,  // the integrator could not go on (too many steps, a step vanishing,
                     // a place that is not finite, a fall onto the Sun)
};

// The outcome in words, for a warning ("fuera de los años 1000-3000 de la
// teoría de los planetas", ...).
std::string_view texto_fin(fin_propagacion fin);

// The heliocentric acceleration (AU/day^2, ecliptic J2000) of a massless body
// at `r` (AU) with the planets at `planetas`: the Sun's pull, each planet's
// pull and the indirect term (the planet's pull on the Sun, which the
// heliocentric frame feels as a force on the body):
//   -mu r / |r|^3 + sum_j mu_j [(r_j - r) / |r_j - r|^3 - r_j / |r_j|^3],
// mu_j = mu / razon_masa_sol_planeta[j].
vector3 aceleracion(const vector3& r, const std::array<vector3, numero_planetas>& planetas);

// The per-step tolerance of `integrar` (AU, AU/day, and relative): a
// hundredth of it moves the places of the two lists' comparison, 247 days,
// by 0.0008" (median) and 0.016" at most (docs/precision.md).
inline constexpr double tolerancia_integracion = 1e-12;

// What the motion is integrated with: the tolerance, and a force left out of
// the model (relativity, an asteroid), added to measure what it would change.
struct modelo_fuerzas {
  double tolerancia = tolerancia_integracion;
  // An acceleration (AU/day^2) added to the Sun's and the planets' at time
  // t (TT) and state s; empty: none.
  std::function<vector3(double t, const estado& s)> adicional;
};

// Carries `s` (the state at `desde`, TT) to `hasta` under the Sun and the
// planets of `tabla`. Notes:
//  1. Boost.Odeint's Runge-Kutta-Fehlberg 7(8) controlled stepper, relative
//     and absolute tolerance `modelo.tolerancia` per step.
//  2. `hasta` may come before `desde` (backwards). `s` is left at the last
//     point reached when the outcome is not `hecha`.
fin_propagacion integrar(estado& s, double desde, double hasta, const tabla_planetas& tabla,
                         const modelo_fuerzas& modelo = {});

// A comet's conic at its epoch carried to each of `fechas` (any order, on
// either side of the epoch): `elementos[k]` osculates at fechas[k].
struct propagacion {
  fin_propagacion fin = fin_propagacion::hecha;
  std::vector<elementos_conica> elementos;  // empty unless `hecha`
};

// Notes:
//  1. One integration from the epoch forwards through the later dates in
//     order and one backwards through the earlier, so a comet is integrated
//     once over the whole span.
propagacion propagar(const elementos_conica& c, double epoca, const std::vector<double>& fechas,
                     const tabla_planetas& tabla, const modelo_fuerzas& modelo = {});

}  // namespace cielo
