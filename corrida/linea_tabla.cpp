// The listing condition and the values of a table line.
#include "corrida/linea_tabla.h"

#include <cmath>

#include "astro/angulos.h"

namespace {

constexpr double elongacion_minima = 15;  // degrees

// floor(v * paso) / paso: v cut toward minus infinity to 1 / paso.
double cortar(double v, double paso) { return std::floor(v * paso) / paso; }

}  // namespace

double fecha_empaquetada(const fecha_calendario& fecha) {
  // The divisions need floating-point month and day, since whole-number division would lose both.
  // Day 15.5 of March 2027 gives 0.03 + 2027 + 0.00155 = 2027.03155.
  return (fecha.mes / 100 + fecha.año) + fecha.dia / 10000;
}

lugar_gm empaquetar_lugar(const posicion_geocentrica& lugar) {
  lugar_gm gm;
  gm.ascension_recta = grados_a_gm(lugar.ascension_recta);
  // Packed without its sign so the minutes are counted from zero on both sides of the equator;
  // -0.5 degrees packs as 0.30 and becomes -0.30 below.
  gm.declinacion = grados_a_gm(std::fabs(lugar.declinacion));
  if (lugar.declinacion < 0) gm.declinacion = gm.declinacion * -1;
  return gm;
}

bool pasa_filtro(const observacion& obs, const lugar_gm& lugar,
                 const parametros_corrida& parametros) {
  // The right ascension limits must ascend: a sector from 23 to 1 hours admits nothing. A NaN
  // quantity fails its comparison, so that date goes unlisted.
  return obs.elongacion > elongacion_minima &&
         obs.magnitud_calculada < parametros.limite_magnitud &&
         parametros.ar_minima < lugar.ascension_recta &&
         lugar.ascension_recta < parametros.ar_maxima &&
         parametros.dec_minima < lugar.declinacion && lugar.declinacion < parametros.dec_maxima;
}

std::array<double, 8> valores_de_tabla(const fecha_calendario& fecha,
                                       const posicion_geocentrica& lugar, const lugar_gm& gm,
                                       const observacion& obs) {
  // The floor moves negative declinations away from zero: -5.3012 becomes -5.302, while 5.3012
  // becomes 5.301.
  return {fecha_empaquetada(fecha),     cortar(gm.ascension_recta, 10000),
          cortar(gm.declinacion, 1000), cortar(lugar.delta, 1000),
          cortar(lugar.r, 1000),           cortar(obs.elongacion, 10),
          cortar(obs.angulo_fase, 10),     obs.magnitud_calculada};
}
