// The comets' orbits carried under the planets to each of a list of
// instants from the epoch of each orbit ("epoca.txt"), the osculating
// elements kept at each instant: all the instants at once (observaciones'
// records), or ascending instants a block at a time (visibilidad's nights),
// so that the memory does not grow with their number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/elementos.h"
#include "cielo/conicas.h"
#include "cielo/planetas.h"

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

// One comet's orbit carried along ascending instants, from one to the
// next: where its chain stands.
struct cadena_de_orbita {
  bool llevada = false;       // false: it keeps its catalogue elements (two-body)
  std::string motivo;         // why not, for a warning; empty when carried or without an epoch
  estado s{};                 // the state reached (AU, AU/day, ecliptic J2000)...
  double t = 0;               // ...at this instant, Julian day TT
  std::size_t siguiente = 0;  // the index of the next instant
};

// Every comet carried to ascending instants a block of them at a time, so
// that only one block's elements are held, whatever the number of instants.
struct orbitas_en_bloques {
  std::vector<double> instantes;          // ascending, Julian days TT
  tabla_planetas tabla;                   // the planets over the whole span
  std::vector<cadena_de_orbita> cadenas;  // per comet
};

// The comets `cometas`, with their epochs `epocas`, ready to be carried to
// `instantes` (ascending) by `orbitas_del_bloque`. Notes:
//  1. Each comet's chain goes from its epoch to the first instant, then from
//     each instant to the next: for instants after the epoch, the very
//     integration of `orbitas_perturbadas`.
//  2. A first pass carries every chain through all the instants and keeps
//     nothing of it but whether it got through, so that a comet that cannot
//     be carried (no epoch, one outside the planets' theory, an integration
//     that fails) is known, with its `motivo`, before any instant is used;
//     the chains then stand at their epochs. The pass costs one more
//     integration of each comet.
//  3. The planets are tabulated once for the whole span; the comets are
//     spread over worker threads.
orbitas_en_bloques preparar_orbitas(const std::vector<astro::elementos_cometa>& cometas,
                                    const std::vector<std::optional<double>>& epocas,
                                    std::vector<double> instantes);

// Each comet's elements at the instants `desde` to `desde + cuantos - 1` of
// `o` (`por_instante[j]` at instant `desde + j`), the chains carried on from
// where the block before left them: the blocks are asked in order, each
// once. A comet not carried gets none; one whose carrying now fails (memory
// that runs out) gets none from this block on, with its `motivo`.
std::vector<orbita_perturbada> orbitas_del_bloque(
    orbitas_en_bloques& o, const std::vector<astro::elementos_cometa>& cometas, std::size_t desde,
    std::size_t cuantos);

}  // namespace cielo
