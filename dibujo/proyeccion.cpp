#include "dibujo/proyeccion.h"

#include <cmath>

#include "cielo/constantes.h"
#include "cielo/movimiento.h"

using namespace astro;
using namespace cielo;

namespace dibujo {

namespace {

// The least cosine of the distance from the centre drawn: 90 degrees for the
// gnomonic projection (its plane holds one hemisphere), 150 for the
// stereographic one (beyond, the scale grows past 15 times the centre's).
constexpr double coseno_minimo_gnomonica = 1e-6;
constexpr double coseno_minimo_estereografica = -0.866;

}  // namespace

vector3 direccion_de(double ar_grados, double dec_grados) {
  return desde_esfericas(en_radianes(ar_grados), en_radianes(dec_grados), 1);
}

proyeccion hacer_proyeccion(tipo_proyeccion tipo, double ar0_grados, double dec0_grados,
                            double escala, double cx, double cy, bool espejo) {
  proyeccion p{tipo, en_360(ar0_grados), dec0_grados, escala, cx, cy, espejo, 0, 1, {}, {}, {}};
  p.seno_dec0 = std::sin(en_radianes(dec0_grados));
  p.coseno_dec0 = std::cos(en_radianes(dec0_grados));
  const double sa = std::sin(en_radianes(p.ar0_grados)), ca = std::cos(en_radianes(p.ar0_grados));
  p.centro = {p.coseno_dec0 * ca, p.coseno_dec0 * sa, p.seno_dec0};
  p.este = {-sa, ca, 0};
  p.norte = {-p.seno_dec0 * ca, -p.seno_dec0 * sa, p.coseno_dec0};
  return p;
}

bool al_plano(const proyeccion& p, const vector3& d, double& xi, double& eta) {
  const double coseno = escalar(p.centro, d);
  const bool gnomonica = p.tipo == tipo_proyeccion::gnomonica;
  if (coseno <= (gnomonica ? coseno_minimo_gnomonica : coseno_minimo_estereografica)) return false;
  const double k = gnomonica ? 1 / coseno : 2 / (1 + coseno);
  xi = k * escalar(p.este, d);
  eta = k * escalar(p.norte, d);
  return true;
}

bool al_plano(const proyeccion& p, double ar_grados, double dec_grados, double& xi, double& eta) {
  return al_plano(p, direccion_de(ar_grados, dec_grados), xi, eta);
}

void del_plano(const proyeccion& p, double xi, double eta, double& ar_grados, double& dec_grados) {
  const double rho = std::hypot(xi, eta);
  if (rho == 0) {
    ar_grados = p.ar0_grados, dec_grados = p.dec0_grados;
    return;
  }
  const double c = p.tipo == tipo_proyeccion::gnomonica ? std::atan(rho) : 2 * std::atan(rho / 2);
  const double sc = std::sin(c), cc = std::cos(c);
  dec_grados = en_grados(std::asin(cc * p.seno_dec0 + eta * sc * p.coseno_dec0 / rho));
  ar_grados =
      en_360(p.ar0_grados +
             en_grados(std::atan2(xi * sc, rho * p.coseno_dec0 * cc - eta * p.seno_dec0 * sc)));
}

bool proyectar(const proyeccion& p, const vector3& d, double& x, double& y) {
  double xi, eta;
  if (!al_plano(p, d, xi, eta)) return false;
  x = p.espejo ? p.cx + p.escala * xi : p.cx - p.escala * xi;
  y = p.cy - p.escala * eta;
  return true;
}

bool proyectar(const proyeccion& p, double ar_grados, double dec_grados, double& x, double& y) {
  return proyectar(p, direccion_de(ar_grados, dec_grados), x, y);
}

void desplazar(double ar, double dec, double angulo, double distancia, double& ar2, double& dec2) {
  const double d = en_radianes(dec), t = en_radianes(angulo), s = en_radianes(distancia);
  const double sd2 = std::sin(d) * std::cos(s) + std::cos(d) * std::sin(s) * std::cos(t);
  dec2 = en_grados(std::asin(sd2));
  ar2 = en_360(ar + en_grados(std::atan2(std::sin(t) * std::sin(s) * std::cos(d),
                                         std::cos(s) - std::sin(d) * sd2)));
}

double angulo_de_posicion(double ar1, double dec1, double ar2, double dec2) {
  return angulo_de_posicion(direccion_de(ar1, dec1), direccion_de(ar2, dec2));
}

}  // namespace dibujo
