#include "observador/detalles.h"

#include "observador/astros.h"
#include "observador/salida.h"

vector3 cometa_geocentrico(const cometa_preparado& cometa, const instante_del_cielo& referencia,
                           double t) {
  return vector_geocentrico(cometa_en(cometa, instante_con_sol(t, referencia)).geocentrica);
}

detalles_ventana detalles_en(const cometa_preparado& cometa, const instante_del_cielo& referencia,
                             double t, const posicion_geocentrica& en_t) {
  instante_del_cielo i = instante_con_sol(t, referencia);
  vector3 geocentrico = vector_geocentrico(en_t);
  detalles_ventana d;
  d.en_constelacion = &constelacion_de(en_t.ascension_recta, en_t.declinacion);
  luna_vista luna = luna_en(i);
  d.luna_altura = luna.altura;
  d.luna_iluminada = luna.iluminada;
  d.luna_distancia = separacion_grados(luna.topocentrica, topocentrico_de_fecha(geocentrico, i));
  d.movimiento = movimiento_entre(cometa_geocentrico(cometa, referencia, t - semipaso_movimiento),
                                  cometa_geocentrico(cometa, referencia, t + semipaso_movimiento),
                                  2 * semipaso_movimiento * 24);
  d.angulo_cola = angulo_de_la_cola(geocentrico, sol_geocentrico(i));
  return d;
}

paso_diario paso_diario_del_cometa(const cometa_preparado& cometa, const noche_muestreada& noche,
                                    double mediodia) {
  const instante_del_cielo& referencia = nodo_central(noche);
  return paso_del_dia([&](double t) { return cometa_geocentrico(cometa, referencia, t); },
                      referencia, mediodia);
}

void completar_lineas(std::span<linea_visibilidad> lineas, const elementos_cometa& cometa,
                      const noche_muestreada& noche, double mediodia) {
  if (lineas.empty()) return;
  const cometa_preparado preparado = preparar_cometa(cometa);
  const paso_diario paso = paso_diario_del_cometa(preparado, noche, mediodia);
  for (linea_visibilidad& l : lineas) {
    l.paso = paso;
    l.d = detalles_en(preparado, nodo_central(noche), l.v.mejor, l.v.en_mejor.geocentrica);
  }
}
