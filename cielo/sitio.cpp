#include "cielo/sitio.h"

#include <cmath>

#include "cielo/constantes.h"

using namespace astro;

namespace cielo {

coordenadas_geocentricas_sitio coordenadas_geocentricas(const sitio& s) {
  double phi = s.latitud * radianes_por_grado_completo;
  double u = std::atan(achatamiento_b_sobre_a * std::tan(phi));
  double h = s.altura / (radio_ecuatorial_km * 1000);
  return {achatamiento_b_sobre_a * std::sin(u) + h * std::sin(phi),
          std::cos(u) + h * std::cos(phi)};
}

}  // namespace cielo
