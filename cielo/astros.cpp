#include "cielo/astros.h"

#include <cmath>

#include "cielo/constantes.h"

using namespace astro;

namespace cielo {

namespace {

// An ecliptic J2000 vector turned to the equator of J2000 by the obliquity
// the run uses.
vector3 ecliptica_a_ecuatorial(double x, double y, double z) {
  static const double c = std::cos(oblicuidad_2000 * radianes_por_grado_completo);
  static const double s = std::sin(oblicuidad_2000 * radianes_por_grado_completo);
  return {x, y * c - z * s, y * s + z * c};
}

}  // namespace

vector3 vector_geocentrico(const posicion_geocentrica& p) {
  return desde_esfericas(p.ascension_recta * grados_por_hora * radianes_por_grado_completo,
                         p.declinacion * radianes_por_grado_completo, p.delta);
}

vector3 sol_geocentrico(const instante_del_cielo& i) {
  // The Sun's latitude is taken as zero by the theory.
  return ecliptica_a_ecuatorial(i.sol.x_ecliptica, i.sol.y_ecliptica, 0);
}

double altura_del_sol(const instante_del_cielo& i) {
  return horizontal_de(sol_geocentrico(i), i).altura;
}

cometa_visto cometa_en(const elementos_cometa& cometa, const instante_del_cielo& i) {
  return cometa_en(preparar_cometa(cometa), i);
}

cometa_visto cometa_en(const cometa_preparado& cometa, const instante_del_cielo& i) {
  cometa_visto v;
  v.geocentrica = lugar_geocentrico(i.dia_juliano_tt, cometa, i.sol);
  v.horizontal = horizontal_de(vector_geocentrico(v.geocentrica), i);
  return v;
}

}  // namespace cielo
