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

posicion_geocentrica posicion_de(const lugar_cometa& l) {
  const lugar_ecuatorial e = ecuatorial_de(l.astrometrico);
  posicion_geocentrica p;
  p.ascension_recta = e.ascension_recta_h;
  p.declinacion = e.declinacion_g;
  p.delta = l.delta;
  p.r = l.r;
  return p;
}

vector3 cometa_astrometrico(const elementos_cometa& cometa, const instante_del_cielo& i) {
  return lugar_del_cometa(conica_de(cometa), i.dia_juliano_tt, i.tierra).astrometrico;
}

vector3 cometa_aparente(const elementos_cometa& cometa, const instante_del_cielo& i) {
  return aparente_j2000(lugar_del_cometa(conica_de(cometa), i.dia_juliano_tt, i.tierra), {},
                        i.tierra);
}

cometa_visto cometa_en(const elementos_cometa& cometa, const instante_del_cielo& i) {
  cometa_visto v;
  v.lugar = lugar_del_cometa(conica_de(cometa), i.dia_juliano_tt, i.tierra);
  v.geocentrica = posicion_de(v.lugar);
  v.horizontal = horizontal_de(v.lugar.astrometrico, i);
  return v;
}

}  // namespace cielo
