#include "astro/magnitud.h"

#include <cmath>

namespace astro {

namespace {

constexpr double coeficiente_delta = 5;   // magnitudes per decade of the Earth distance
constexpr double magnitudes_por_k = 2.5;  // of the slope term, per unit of K and decade of r

}  // namespace

double magnitud_mpc(double h, double delta, double r, double k) {
  static const double ln_10 = std::log(10.0);
  return (coeficiente_delta * std::log(delta)) / ln_10 +
         (magnitudes_por_k * k * std::log(r)) / ln_10 + h;
}

}  // namespace astro
