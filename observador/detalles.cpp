#include "observador/detalles.h"

#include "cielo/astros.h"
#include "cielo/esfera.h"
#include "cielo/lugar_cometa.h"
#include "observador/luna_nocturna.h"

using namespace astro;
using namespace cielo;

namespace observador {

namespace {

// The comet's place at `t` (UT): only the place, neither the Earth's turn
// nor the horizon.
lugar_cometa lugar_en(const elementos_cometa& cometa, const instante_del_cielo& referencia,
                      double t) {
  const double tt = referencia.dia_juliano_tt + (t - referencia.dia_juliano_ut);
  return lugar_del_cometa(conica_de(cometa), tt, tierra_en(referencia.tierras, tt));
}

}  // namespace

vector3 cometa_geocentrico(const elementos_cometa& cometa, const instante_del_cielo& referencia,
                           double t) {
  return lugar_en(cometa, referencia, t).astrometrico;
}

namespace {

// Nearer than this to the Earth or the Sun (AU) the day's place is the chain's
// at each instant.
constexpr double distancia_directa = 0.2;
constexpr double paso_de_nodos_del_dia = 0.75;  // days

}  // namespace

lugar_del_dia preparar_lugar_del_dia(const elementos_cometa& cometa,
                                     const instante_del_cielo& referencia, double mediodia) {
  lugar_del_dia l{cometa, referencia, mediodia - 0.25, false, {}};
  for (int k = 0; k < 3; ++k) {
    double t = l.t0 + k * paso_de_nodos_del_dia;
    const lugar_cometa p = lugar_en(cometa, referencia, t);
    l.directo = l.directo || p.delta < distancia_directa || p.r < distancia_directa;
    l.nodos[k] = p.astrometrico;
  }
  return l;
}

vector3 lugar_del_dia::en(double t) const {
  if (directo) return cometa_geocentrico(cometa, referencia, t);
  // Lagrange's quadratic through the nodes at 0, 1 and 2 steps.
  double x = (t - t0) / paso_de_nodos_del_dia;
  // The weights add up to 1, and each is 1 at its own node and 0 at the others. At noon x = 0.25 /
  // 0.75 = 1/3, which gives 5/9, 5/9 and -1/9.
  double l0 = (x - 1) * (x - 2) / 2, l1 = -x * (x - 2), l2 = x * (x - 1) / 2;
  const vector3 &a = nodos[0], &b = nodos[1], &c = nodos[2];
  return {l0 * a.x + l1 * b.x + l2 * c.x, l0 * a.y + l1 * b.y + l2 * c.y,
          l0 * a.z + l1 * b.z + l2 * c.z};
}

detalles_ventana detalles_en(const lugar_en_el_tiempo& lugar, const instante_del_cielo& referencia,
                             double t, const posicion_geocentrica& en_t, const vector3& luna_geo) {
  instante_del_cielo i = instante_con_sol(t, referencia);
  vector3 geocentrico = vector_geocentrico(en_t);
  detalles_ventana d;
  d.en_constelacion = &constelacion_de(en_t.ascension_recta, en_t.declinacion);
  luna_vista luna = luna_en(i, luna_geo);
  d.luna_altura = luna.altura;
  d.luna_iluminada = luna.iluminada;
  // Both directions are taken from the site, since the Moon's parallax, about a degree, would
  // otherwise shift the distance.
  d.luna_distancia = separacion_grados(luna.topocentrica, topocentrico_de_fecha(geocentrico, i));
  // A central difference: the places half an hour before and after `t`, with the span passed in
  // hours, 2 * (0.5 / 24) * 24 = 1.
  d.movimiento = movimiento_entre(lugar(t - semipaso_movimiento), lugar(t + semipaso_movimiento),
                                  2 * semipaso_movimiento * 24);
  d.angulo_cola = angulo_de_la_cola(geocentrico, sol_geocentrico(i));
  return d;
}

detalles_de_noche detalles_de_ventanas(const std::vector<ventana>& ventanas,
                                       const elementos_cometa& cometa,
                                       const noche_muestreada& noche, double mediodia) {
  detalles_de_noche d;
  if (ventanas.empty()) return d;
  const instante_del_cielo& referencia = nodo_central(noche);
  const lugar_del_dia dia = preparar_lugar_del_dia(cometa, referencia, mediodia);
  const lugar_en_el_tiempo lugar = [&](double t) { return dia.en(t); };
  d.paso = paso_del_dia(lugar, referencia, mediodia);
  for (const ventana& v : ventanas)
    d.por_ventana.push_back(detalles_en(lugar, referencia, v.mejor, v.en_mejor.geocentrica,
                                        luna_en_la_noche(noche, v.mejor)));
  return d;
}

}  // namespace observador
