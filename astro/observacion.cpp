// Elongation, phase angle and magnitude of one date.
#include "astro/observacion.h"

#include <cmath>

#include "astro/constantes.h"
#include "sesion/aritmetica.h"

using namespace sesion;

namespace astro {

namespace {

constexpr double coeficiente_delta = 5;  // magnitudes per decade of the Earth distance
constexpr double coeficiente_r = 10;     // magnitudes per decade of the Sun distance

// The cosine of the angle at the vertex that sees the sides `a` and `b` of a
// triangle whose third side is `c`.
double coseno_del_angulo(double a, double b, double c) {
  return dividir(a * a + (b * b - c * c), (2 * a) * b);
}

}  // namespace

double angulo_por_coseno(double c) {
  double angulo;
  if (c == 0)
    angulo = 90;
  else if (c >= 1)
    angulo = 0;
  else if (c <= -1)
    angulo = 180;
  else
    angulo = std::atan(dividir(raiz(1 - c * c), c)) * grados_por_radian;
  if (angulo <= 0) angulo = angulo + 180;
  return angulo;
}

observacion cantidades_observacion(double radio_vector, double delta, double r, double magnitud) {
  static const double ln_10 = logaritmo(10);
  observacion obs;
  obs.elongacion = angulo_por_coseno(coseno_del_angulo(radio_vector, delta, r));
  obs.angulo_fase = angulo_por_coseno(coseno_del_angulo(r, delta, radio_vector));
  obs.magnitud_calculada = (coeficiente_delta * logaritmo(delta)) / ln_10 +
                           (coeficiente_r * logaritmo(r)) / ln_10 + magnitud;
  return obs;
}

}  // namespace astro
