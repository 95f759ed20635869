#include "cielo/lugar_cometa.h"

#include <erfam.h>

#include <cmath>
#include <limits>

#include "cielo/planetas.h"

using namespace astro;

namespace cielo {

namespace {

constexpr double dias_luz_por_ua = ERFA_AULT / ERFA_DAYSEC;
constexpr int pasadas_tiempo_luz = 20;

}  // namespace

elementos_conica conica_de(const elementos_cometa& c) {
  return {c.campo_q, c.campo_e, double(c.inclina), c.nodo, c.peri, c.dia_juliano_perihelio};
}

bool conica_valida(const elementos_conica& c) {
  return std::isfinite(c.q) && std::isfinite(c.e) && std::isfinite(c.i) && std::isfinite(c.nodo) &&
         std::isfinite(c.peri) && std::isfinite(c.tp) && c.q > 0 && c.e >= 0;
}

lugar_cometa lugar_del_cometa(const elementos_conica& c, double jd, const movimiento_tierra& t) {
  lugar_cometa l;
  double tau = 0, variable = std::numeric_limits<double>::quiet_NaN();
  for (int n = 0; n < pasadas_tiempo_luz; ++n) {
    const estado e = estado_de_elementos(c, jd - tau, mu_sol(), variable);
    l.heliocentrico = ecuatorial_de_ecliptica(e.r);
    l.velocidad = ecuatorial_de_ecliptica(e.v);
    // The Sun was -v tau from where it is now.
    l.astrometrico = suma(l.heliocentrico, por(-tau, t.velocidad_sol)) - t.posicion;
    l.delta = norma(l.astrometrico);
    const double nuevo = l.delta * dias_luz_por_ua;
    const bool hecho = std::abs(nuevo - tau) < tolerancia_tiempo_luz;
    tau = nuevo;
    if (hecho) break;
  }
  l.r = norma(l.heliocentrico);
  return l;
}

vector3 aparente_j2000(const lugar_cometa& l, const vector3& observador,
                       const movimiento_tierra& t) {
  const vector3 p = l.astrometrico - observador;
  return con_aberracion(con_desviacion_solar(p, l.heliocentrico, suma(t.posicion, observador)),
                        t.velocidad, t);
}

}  // namespace cielo
