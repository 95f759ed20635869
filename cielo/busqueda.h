// The spans of time in which a smooth function of time is not negative,
// found from samples and refined where it matters.
#pragma once

#include <functional>
#include <vector>

#include "cielo/constantes.h"

namespace cielo {

// A span of time, Julian days.
struct tramo {
  double inicio = 0;
  double fin = 0;
};

// A function of time (Julian day) sampled at the instants `t` (rising, at
// least two) with the values `f`, and `g` that evaluates it at any instant
// between them.
struct funcion_muestreada {
  const std::vector<double>& t;
  const std::vector<double>& f;
  const std::function<double(double)>& g;
};

// `n` + 1 instants from `a` to `b`, evenly spaced (Julian days).
std::vector<double> instantes_entre(double a, double b, int n);

// Precision of the refinements, days.
inline constexpr double precision_cruce = 1.0 / segundos_por_dia;   // crossings, 1 s
inline constexpr double precision_maximo = 5.0 / segundos_por_dia;  // maximum, 5 s

// The spans of [t.front(), t.back()] in which the function is >= 0.
//
// 1. A change of sign between two samples is refined by bisection to
//    `precision_cruce`.
// 2. A span shorter than the sampling step is not seen by the samples: a
//    sampled local maximum below zero but within `margen` of it (a local
//    minimum above zero within `margen`) is refined by golden section, and
//    a maximum found >= 0 (a minimum found < 0) adds the span (the gap) with
//    its two crossings. `margen` must bound how far the function can rise
//    above its samples between two of them: rate of change times step.
// 3. Ends of the sampled stretch where the function is >= 0 are ends of
//    spans.
std::vector<tramo> tramos_no_negativos(const funcion_muestreada& m, double margen);

// The instant of the greatest value within span `s` (one of the spans
// found), by golden section around the best sample to `precision_maximo`.
double instante_del_maximo(const funcion_muestreada& m, const tramo& s);

}  // namespace cielo
