#include "cielo/proyeccion.h"

#include <cmath>


namespace {

// The least cosine of the distance from the centre drawn: 90 degrees for the
// gnomonic projection (its plane holds one hemisphere), 150 for the
// stereographic one (beyond, the scale grows past 15 times the centre's).
constexpr double coseno_minimo_gnomonica = 1e-6;
constexpr double coseno_minimo_estereografica = -0.866;

constexpr double rad(double grados) { return grados * radianes_por_grado_carta; }
constexpr double grad(double radianes) { return radianes / radianes_por_grado_carta; }

double en_360(double grados) {
  const double g = std::fmod(grados, 360.0);
  return g < 0 ? g + 360 : g;
}

}  // namespace

direccion direccion_de(double ar_grados, double dec_grados) {
  const double a = rad(ar_grados), d = rad(dec_grados);
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

proyeccion hacer_proyeccion(tipo_proyeccion tipo, double ar0_grados, double dec0_grados,
                            double escala, double cx, double cy, bool espejo) {
  proyeccion p{tipo, en_360(ar0_grados), dec0_grados, escala, cx, cy, espejo, 0, 1, {}, {}, {}};
  p.seno_dec0 = std::sin(rad(dec0_grados));
  p.coseno_dec0 = std::cos(rad(dec0_grados));
  const double sa = std::sin(rad(p.ar0_grados)), ca = std::cos(rad(p.ar0_grados));
  p.centro = {p.coseno_dec0 * ca, p.coseno_dec0 * sa, p.seno_dec0};
  p.este = {-sa, ca, 0};
  p.norte = {-p.seno_dec0 * ca, -p.seno_dec0 * sa, p.coseno_dec0};
  return p;
}

bool al_plano(const proyeccion& p, const direccion& d, double& xi, double& eta) {
  const double coseno = producto(p.centro, d);
  const bool gnomonica = p.tipo == tipo_proyeccion::gnomonica;
  if (coseno <= (gnomonica ? coseno_minimo_gnomonica : coseno_minimo_estereografica)) return false;
  const double k = gnomonica ? 1 / coseno : 2 / (1 + coseno);
  xi = k * producto(p.este, d);
  eta = k * producto(p.norte, d);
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
  dec_grados = grad(std::asin(cc * p.seno_dec0 + eta * sc * p.coseno_dec0 / rho));
  ar_grados = en_360(p.ar0_grados +
                     grad(std::atan2(xi * sc, rho * p.coseno_dec0 * cc - eta * p.seno_dec0 * sc)));
}

bool proyectar(const proyeccion& p, const direccion& d, double& x, double& y) {
  double xi, eta;
  if (!al_plano(p, d, xi, eta)) return false;
  x = p.espejo ? p.cx + p.escala * xi : p.cx - p.escala * xi;
  y = p.cy - p.escala * eta;
  return true;
}

bool proyectar(const proyeccion& p, double ar_grados, double dec_grados, double& x, double& y) {
  return proyectar(p, direccion_de(ar_grados, dec_grados), x, y);
}

double separacion_grados(double ar1, double dec1, double ar2, double dec2) {
  // The haversine form, exact for small separations.
  const double sd = std::sin(rad(dec2 - dec1) / 2), sa = std::sin(rad(ar2 - ar1) / 2);
  const double a = sd * sd + std::cos(rad(dec1)) * std::cos(rad(dec2)) * sa * sa;
  return grad(2 * std::asin(std::sqrt(std::fmin(a, 1.0))));
}

void desplazar(double ar, double dec, double angulo, double distancia, double& ar2, double& dec2) {
  const double d = rad(dec), t = rad(angulo), s = rad(distancia);
  const double sd2 = std::sin(d) * std::cos(s) + std::cos(d) * std::sin(s) * std::cos(t);
  dec2 = grad(std::asin(sd2));
  ar2 = en_360(ar + grad(std::atan2(std::sin(t) * std::sin(s) * std::cos(d), std::cos(s) - std::sin(d) * sd2)));
}

double angulo_de_posicion(double ar1, double dec1, double ar2, double dec2) {
  const double h = rad(ar2 - ar1), d1 = rad(dec1), d2 = rad(dec2);
  return en_360(grad(std::atan2(std::sin(h) * std::cos(d2),
                                   std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(h))));
}
