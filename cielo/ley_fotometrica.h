// The law of a comet's total magnitude fitted to what observers saw:
// m - 5 log10 Delta = H + 2.5 n log10 r (the law H + 5 log10 Delta + 2.5 K
// log10 r of the catalogue's "pendiente.txt" with K = n), by least
// squares with the outliers left out by iterated clipping.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cielo {

// One observed value reduced to the Sun distance alone.
struct punto_fotometrico {
  double log_r = 0;     // log10 of the Sun-comet distance (AU)
  double reducida = 0;  // m - 5 log10 Delta, magnitudes
};

// The magnitude reduced to unit Earth distance, m - 5 log10 delta (delta in
// AU, above 0).
double magnitud_reducida(double magnitud, double delta);

// The fitted law and how it was reached.
struct ley_ajustada {
  double h = 0, h_error = 0;  // absolute magnitude and its standard error
  double n = 0, n_error = 0;  // slope n and its standard error (0 when fixed)
  bool n_fijo = false;        // n was held at the value given (log r span too short)
  double rms = 0;             // root mean square of the used residuals, magnitudes
  std::vector<bool> usados;   // per point: kept by the clipping
  std::size_t usados_cuantos = 0;
  double amplitud_log_r = 0;  // span of log10 r over the points kept
};

// The rules of the fit, each with its reason.
// Fewer used values than this fit nothing.
inline constexpr std::size_t minimo_de_puntos = 5;
// Below this span of log10 r (a factor 1.12 in r) H and n cannot be told
// apart: the slope's error grows as one over the span.
inline constexpr double amplitud_minima_log_r = 0.05;
// A value is left out when its residual exceeds this many robust standard
// deviations (1.4826 times the median absolute residual of the values kept),
// and the fit is made again, until the set kept no longer changes.
inline constexpr double sigmas_de_corte = 3;
inline constexpr double mad_a_sigma = 1.4826;  // for a normal distribution
// The robust deviation is taken as at least this, magnitudes: visual
// estimates are reported to 0.1, so a tighter cut would throw good ones out.
inline constexpr double sigma_minima = 0.1;
inline constexpr int vueltas_maximas = 50;

// The residual of a point from the law H, n.
double residuo(const punto_fotometrico& p, double h, double n);

// Fits H and n to `puntos` with the clipping above; with a span of log10 r
// below `amplitud_minima_log_r`, H alone with n = `n_fijo`. None when fewer
// than `minimo_de_puntos` values are given or kept.
//  1. The standard errors are those of least squares, from the residuals'
//     variance with N - 1 (H alone) or N - 2 degrees of freedom.
//  2. The span is judged on the points given, then on those the clipping
//     keeps: when the free fit keeps points of too short a span, H alone is
//     fitted among them (clipped again), the others left out.
std::optional<ley_ajustada> ajustar_ley(const std::vector<punto_fotometrico>& puntos,
                                        double n_fijo);

}  // namespace cielo

namespace cielo {

// One observed value reduced, for a fit by observer and night.
struct valor_reducido {
  double dia_juliano = 0;  // UT
  double r = 0;            // Sun-comet distance, AU
  double reducida = 0;     // m - 5 log10 Delta
  std::string observador;  // empty: a value of its own
};

// The values fitted one per observer and night (their mean), and which
// night each value went into.
struct ajuste_por_noches {
  std::vector<std::size_t> noche_de;  // per value: its observer-night in `ley->usados`
  std::size_t noches = 0;             // observer-night means fitted
  std::optional<ley_ajustada> ley;    // none: fewer than `minimo_de_puntos`
};

// Fits `valores` by `ajustar_ley` after taking the mean of each observer's
// values of one night (log10 r and the reduced magnitude alike).
//  1. The night is the Julian day number, noon to noon UT: it holds a whole
//     night of Europe, Africa and the Americas.
ajuste_por_noches ajustar_por_noches(const std::vector<valor_reducido>& valores, double n_fijo);

}  // namespace cielo
