// The total magnitude of a comet by the Minor Planet Center's law, with
// each comet's own slope K.
#pragma once

namespace astro {

// The slope of the run's law, H + 5 log10 delta + 10 log10 r: K = 4, since
// the law's slope term is 2.5 K log10 r.
inline constexpr double pendiente_de_la_corrida = 4;

// The magnitude H + 5 log10 delta + 2.5 K log10 r, with H = `h` (absolute
// magnitude), K = `k`, `delta` the Earth-comet and `r` the Sun-comet
// distance (AU).
//
// 1. delta and r must be above 0 (a geocentric place always has them so);
//    otherwise the result is not finite.
// 2. The terms are formed as the run forms its own law (natural logarithms
//    over ln 10), so K = 4 gives the run's magnitude to the last bit.
double magnitud_mpc(double h, double delta, double r, double k);

}  // namespace astro
