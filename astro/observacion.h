// The observing quantities of one computed date: elongation, phase angle and
// predicted magnitude.
#pragma once

namespace astro {

// A run lists a date only where the comet stands farther than this from
// the Sun, degrees; importar_mpc --magnitud-max counts a comet as seen by
// the same bound.
inline constexpr double elongacion_minima = 15;

// Elongation, phase angle and predicted magnitude of one date.
struct observacion {
  double elongacion = 0;          // angle Sun-Earth-comet, degrees, in (0, 180]
  double angulo_fase = 0;         // angle Sun-comet-Earth, degrees, in (0, 180]
  double magnitud_calculada = 0;  // magnitudes
};

// The angle, in degrees, whose cosine is `c`, by the arctangent of
// sqrt(1 - c^2) / c with 180 added to a result of zero or less.
//
// 1. c = 0 gives 90; c >= 1 gives 0 and so, by the +180 rule, 180; c <= -1
//    gives 180. These are the values the formula tends to; they stand in for
//    the quotient or square root that has no value there.
double angulo_por_coseno(double c);

// Elongation and phase angle from the Earth-Sun distance `radio_vector`, the
// Earth-comet distance `delta` and the Sun-comet distance `r` (all AU), and
// the magnitude H + 5 log10 delta + 10 log10 r with H = `magnitud`.
//
// 1. The logarithms stop the program with 5 "Illegal function call" for a
//    distance of zero or less; a zero `delta` or `r` in an angle's divisor
//    stops it with 11 or 6. Part of the geocentric place, neither can happen.
observacion cantidades_observacion(double radio_vector, double delta, double r, double magnitud);

}  // namespace astro
