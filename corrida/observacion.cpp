// Elongation, phase angle, magnitude, the listing condition and the values
// of a table line.
#include "corrida/observacion.h"

#include <cmath>

#include "astro/angulos.h"
#include "astro/constantes.h"
#include "sesion/aritmetica.h"

namespace {

constexpr double elongacion_minima = 15;  // degrees
constexpr double coeficiente_delta = 5;   // magnitudes per decade of the Earth distance
constexpr double coeficiente_r = 10;      // magnitudes per decade of the Sun distance

// The cosine of the angle at the vertex that sees the sides `a` and `b` of a
// triangle whose third side is `c`.
double coseno_del_angulo(double a, double b, double c) {
  return dividir(a * a + (b * b - c * c), (2 * a) * b);
}

// floor(v * paso) / paso: v cut toward minus infinity to 1 / paso.
double cortar(double v, double paso) { return std::floor(v * paso) / paso; }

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

double fecha_empaquetada(const fecha_calendario& fecha) {
  return (fecha.mes / 100 + fecha.año) + fecha.dia / 10000;
}

lugar_gm empaquetar_lugar(const posicion_geocentrica& lugar) {
  lugar_gm gm;
  gm.ascension_recta = grados_a_gm(lugar.ascension_recta);
  gm.declinacion = grados_a_gm(std::fabs(lugar.declinacion));
  if (lugar.declinacion < 0) gm.declinacion = gm.declinacion * -1;
  return gm;
}

bool pasa_filtro(const observacion& obs, const lugar_gm& lugar,
                 const parametros_corrida& parametros) {
  return obs.elongacion > elongacion_minima &&
         obs.magnitud_calculada < parametros.limite_magnitud &&
         parametros.ar_minima < lugar.ascension_recta &&
         lugar.ascension_recta < parametros.ar_maxima &&
         parametros.dec_minima < lugar.declinacion && lugar.declinacion < parametros.dec_maxima;
}

std::array<double, 8> valores_de_tabla(const fecha_calendario& fecha,
                                       const posicion_geocentrica& lugar, const lugar_gm& gm,
                                       const observacion& obs) {
  return {fecha_empaquetada(fecha),     cortar(gm.ascension_recta, 10000),
          cortar(gm.declinacion, 1000), cortar(lugar.delta, 1000),
          cortar(lugar.r, 1000),           cortar(obs.elongacion, 10),
          cortar(obs.angulo_fase, 10),     obs.magnitud_calculada};
}
