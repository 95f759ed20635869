// A comet's distances from the Earth and the Sun at one instant, from its
// catalogue elements, by the companions' place (cielo/lugar_cometa).
#pragma once

#include <optional>

#include "astro/elementos.h"

namespace cielo {

struct distancias_cometa {
  double delta = 0;  // Earth-comet, AU
  double r = 0;      // Sun-comet, AU
};

// The distances of the comet with elements `elementos` at the Julian day
// `dia_juliano_tt` (TT), light time included (the Earth of eraEpv00), or
// none when the elements are no conic (`conica_valida`).
//  1. `elementos` are those that osculate at (or near) the instant: the
//     catalogue's for two-body places, or those `orbitas_perturbadas`
//     (cielo/perturbadas.h) carries to it.
std::optional<distancias_cometa> distancias_en(const astro::elementos_cometa& elementos,
                                               double dia_juliano_tt);

}  // namespace cielo
