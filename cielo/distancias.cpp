#include "cielo/distancias.h"

#include "cielo/lugar_cometa.h"

using namespace astro;

namespace cielo {

std::optional<distancias_cometa> distancias_en(const elementos_cometa& elementos,
                                               double dia_juliano_tt) {
  const elementos_conica c = conica_de(elementos);
  if (!conica_valida(c)) return std::nullopt;
  const lugar_cometa l =
      lugar_del_cometa(c, dia_juliano_tt, movimiento_de_la_tierra(dia_juliano_tt));
  return distancias_cometa{l.delta, l.r};
}

}  // namespace cielo
