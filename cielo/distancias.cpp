#include "cielo/distancias.h"

#include "astro/geocentrico.h"
#include "astro/orbita.h"
#include "astro/sol.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;

namespace cielo {

std::optional<distancias_cometa> distancias_en(const elementos_cometa& elementos,
                                               double dia_juliano_tt) {
  try {
    const posicion_geocentrica p =
        lugar_geocentrico(dia_juliano_tt, elementos, coordenadas_del_sol(dia_juliano_tt));
    return distancias_cometa{p.delta, p.r};
  } catch (const fuera_de_limite&) {
    return std::nullopt;
  } catch (const error_de_ejecucion&) {
    return std::nullopt;
  }
}

}  // namespace cielo
