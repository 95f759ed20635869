#include "cielo/astros.h"

#include <erfam.h>

#include <cmath>

#include "cielo/constantes.h"
#include "cielo/tiempo.h"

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

ritmo_ecuatorial ritmo_de_fecha(const lugar_cometa& l, const instante_del_cielo& i) {
  constexpr double c = ERFA_DAYSEC / ERFA_AULT;  // AU/day
  constexpr double arcsec_min_por_radian_dia = 180 * 3600 / astro::pi_completo / minutos_por_dia;
  const vector3 tierra = velocidad_heliocentrica(i.tierra);
  const vector3 relativa = l.velocidad - tierra;
  // The light left the comet at t - tau(t): its velocity counts (1 - dtau/dt).
  const double factor = 1 - escalar(l.astrometrico, relativa) / (l.delta * c);
  const vector3 v = producto(i.precesion_nutacion,
                             {l.velocidad.x * factor - tierra.x, l.velocidad.y * factor - tierra.y,
                              l.velocidad.z * factor - tierra.z});
  const double giro = 2 * astro::pi_completo * vueltas_por_dia_ut;  // radians a day
  const vector3 pd{v.x + giro * i.observador.y, v.y - giro * i.observador.x, v.z};
  const vector3 p = topocentrico_de_fecha(l.astrometrico, i);
  const double rho2 = p.x * p.x + p.y * p.y, rho = std::sqrt(rho2), d2 = escalar(p, p);
  ritmo_ecuatorial r;
  r.ar_arcsec_min = (p.x * pd.y - p.y * pd.x) / (rho * std::sqrt(d2)) * arcsec_min_por_radian_dia;
  r.dec_arcsec_min = (pd.z * d2 - p.z * escalar(p, pd)) / (d2 * rho) * arcsec_min_por_radian_dia;
  return r;
}

cometa_visto cometa_en(const elementos_cometa& cometa, const instante_del_cielo& i) {
  cometa_visto v;
  v.lugar = lugar_del_cometa(conica_de(cometa), i.dia_juliano_tt, i.tierra);
  v.geocentrica = posicion_de(v.lugar);
  v.horizontal = horizontal_de(v.lugar.astrometrico, i);
  return v;
}

}  // namespace cielo
