// The comets' orbits carried under the planets to each of a list of
// instants (visibilidad's nights, observaciones' records): one integration
// per comet from the epoch of its orbit ("epoca.txt"), the osculating
// elements kept at each instant.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/elementos.h"

namespace cielo {

// One comet's elements for each instant, or why it keeps its catalogue
// elements for every instant (two-body places).
struct orbita_perturbada {
  std::vector<astro::elementos_cometa> por_instante;  // empty: two-body
  std::string motivo;                                 // why not, for a warning; empty when carried
};

// Each comet's elements osculating at each of `instantes` (Julian days, TT),
// from its elements `cometas[k]` osculating at `epocas[k]`. Notes:
//  1. A comet without an epoch keeps its elements, with an empty `motivo`;
//     one whose epoch or an instant lies outside the planets' theory (about
//     the years 1000-3000), or whose integration fails, keeps them and says
//     why.
//  2. The elements of an instant serve within half a day of it: two-body
//     over half a day from osculating elements adds under 0.01", far below
//     0.1", even for a comet near Jupiter (whose two-body drift grows as the
//     square of the time: 980" in 247 days).
//  3. The planets are tabulated once for the whole span; the comets are
//     spread over worker threads.
std::vector<orbita_perturbada> orbitas_perturbadas(
    const std::vector<astro::elementos_cometa>& cometas,
    const std::vector<std::optional<double>>& epocas, const std::vector<double>& instantes);

}  // namespace cielo
