#include "observador/luna.h"

#include <algorithm>
#include <cmath>

#include <erfa.h>

#include "observador/astros.h"
#include "observador/busqueda.h"
#include "observador/constantes.h"
#include "observador/ventanas.h"

namespace {

// The Moon's altitude changes by at most the Earth's turn and its own
// motion, under 16 degrees an hour.
constexpr double grados_por_dia_de_la_luna = 16 * 24;

double escalar(const vector3& a, const vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

vector3 luna_geocentrica(double dia_juliano_tt) {
  double pv[2][3];
  eraMoon98(dia_juliano_tt, 0, pv);
  return {pv[0][0], pv[0][1], pv[0][2]};
}

double separacion_grados(const vector3& a, const vector3& b) {
  double p[3] = {a.x, a.y, a.z}, q[3] = {b.x, b.y, b.z};
  return eraSepp(p, q) * grados_por_radian_completo;
}

double fraccion_iluminada(const vector3& cuerpo, const vector3& sol) {
  // The angle at the body between the Sun and the Earth.
  vector3 hacia_sol = sol - cuerpo, hacia_tierra{-cuerpo.x, -cuerpo.y, -cuerpo.z};
  double c = escalar(hacia_sol, hacia_tierra) /
             std::sqrt(escalar(hacia_sol, hacia_sol) * escalar(hacia_tierra, hacia_tierra));
  // Rounding can push the cosine just past 1 in size, so it is clamped to keep the fraction in 0
  // to 1; a right angle gives c = 0 and half the disc.
  return (1 + std::clamp(c, -1.0, 1.0)) / 2;
}

luna_vista luna_en(const instante_del_cielo& i) { return luna_en(i, luna_geocentrica(i.dia_juliano_tt)); }

luna_vista luna_en(const instante_del_cielo& i, const vector3& geocentrica) {
  luna_vista l;
  l.topocentrica = topocentrico_de_fecha(geocentrica, i);
  l.altura = horizontal_de_fecha(l.topocentrica, i).altura;
  l.iluminada = fraccion_iluminada(geocentrica, sol_geocentrico(i));
  return l;
}

vector3 luna_en_la_noche(const noche_muestreada& m, double t) {
  return trayectoria_nocturna{m, m.luna_en_nodos}.en(t);
}

std::vector<tramo> luna_bajo_el_horizonte(const noche_muestreada& m) {
  auto bajo = [&](const instante_del_cielo& i) {
    return horizonte_luna - horizontal_de(luna_en_la_noche(m, i.dia_juliano_ut), i).altura;
  };
  std::vector<double> f(m.t.size());
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = bajo(m.instantes[k]);
  std::function<double(double)> g = [&](double t) { return bajo(instante_cercano(t, nodo_central(m))); };
  return tramos_no_negativos({m.t, f, g}, grados_por_dia_de_la_luna * paso_del_cometa);
}
