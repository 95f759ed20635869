#include "cielo/paso_diario.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cielo/constantes.h"
#include "cielo/tiempo.h"

using namespace astro;

namespace cielo {

namespace {

constexpr double giro_por_dia = vueltas_por_dia_ut * 2 * pi_completo;  // radians a day
constexpr int pasos_de_refinado = 2;

// The body's topocentric hour angle (radians, in [-pi, pi]) and declination
// of date (radians) at the instant `t`.
struct angulo_horario {
  double h = 0;
  double declinacion = 0;
};

angulo_horario angulo_en(const lugar_en_el_tiempo& lugar, const instante_del_cielo& referencia,
                         double t) {
  instante_del_cielo i = instante_cercano(t, referencia);
  vector3 v = topocentrico_de_fecha(lugar(t), i);
  double ar = std::atan2(v.y, v.x);
  return {std::remainder(i.tiempo_sidereo - ar, 2 * pi_completo),
          std::atan2(v.z, std::hypot(v.x, v.y))};
}

// The hour angle at which the body at declination `dec` stands on the
// horizon, radians in [0, pi]; its cosine when it lies outside [-1, 1].
double coseno_horizonte(const instante_del_cielo& i, double dec) {
  double h0 = horizonte_salida * radianes_por_grado_completo;
  return (std::sin(h0) - i.seno_latitud * std::sin(dec)) / (i.coseno_latitud * std::cos(dec));
}

// The transit and the body's declination there (of the last step).
std::pair<double, double> transito_desde(const lugar_en_el_tiempo& lugar,
                                         const instante_del_cielo& referencia, double desde) {
  angulo_horario a = angulo_en(lugar, referencia, desde);
  // The next zero of the hour angle, then steps towards it.
  double t = desde + std::fmod(2 * pi_completo - a.h, 2 * pi_completo) / giro_por_dia;
  for (int k = 0; k < pasos_de_refinado; ++k) {
    a = angulo_en(lugar, referencia, t);
    t -= a.h / giro_por_dia;
  }
  if (t < desde) t += 2 * pi_completo / giro_por_dia;
  return {t, a.declinacion};
}

// The instant near `t` at which the hour angle is `signo` times the
// horizon's (signo -1: rising, +1: setting).
double cruce_del_horizonte(const lugar_en_el_tiempo& lugar, const instante_del_cielo& referencia,
                           double t, double signo) {
  for (int k = 0; k < pasos_de_refinado; ++k) {
    angulo_horario a = angulo_en(lugar, referencia, t);
    double c = std::clamp(coseno_horizonte(referencia, a.declinacion), -1.0, 1.0);
    t += std::remainder(signo * std::acos(c) - a.h, 2 * pi_completo) / giro_por_dia;
  }
  return t;
}

}  // namespace

paso_diario paso_del_dia(const lugar_en_el_tiempo& lugar, const instante_del_cielo& referencia,
                         double desde) {
  paso_diario p;
  auto [transito, declinacion] = transito_desde(lugar, referencia, desde);
  p.transito = transito;
  double c = coseno_horizonte(referencia, declinacion);
  if (c <= -1) return p.clase = clase_de_paso::siempre_arriba, p;
  if (c >= 1) return p.clase = clase_de_paso::nunca_sale, p;
  double semiarco = std::acos(c) / giro_por_dia;
  p.salida = cruce_del_horizonte(lugar, referencia, p.transito - semiarco, -1);
  p.puesta = cruce_del_horizonte(lugar, referencia, p.transito + semiarco, 1);
  return p;
}

}  // namespace cielo
