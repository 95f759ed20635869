#include "cielo/lugar_de_fecha.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

namespace cielo {

namespace {

vector3 de_erfa(const double v[3]) { return {v[0], v[1], v[2]}; }

constexpr double c_en_ua_por_dia = ERFA_DAYSEC / ERFA_AULT;

// The aberration's other numbers from the velocity / c.
void completar(movimiento_tierra& m) {
  m.inverso_lorentz = std::sqrt(1 - escalar(m.velocidad, m.velocidad));
  m.distancia_sol = norma(m.posicion);
}

// The cubic Hermite polynomial through the places `a`, `b` with the
// derivatives (per unit of `x`) `da`, `db`, at `x` in [0, 1].
vector3 hermite(const vector3& a, const vector3& da, const vector3& b, const vector3& db,
                double x) {
  const double x2 = x * x, x3 = x2 * x;
  const double h00 = 2 * x3 - 3 * x2 + 1, h10 = x3 - 2 * x2 + x;
  const double h01 = -2 * x3 + 3 * x2, h11 = x3 - x2;
  return suma(suma(por(h00, a), por(h10, da)), suma(por(h01, b), por(h11, db)));
}

}  // namespace

matriz3 matriz_precesion_nutacion(double dia_juliano_tt) {
  double r[3][3];
  eraPnm06a(dia_juliano_tt, 0, r);
  matriz3 m{};
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 3; ++c) m[f][c] = r[f][c];
  return m;
}

movimiento_tierra movimiento_de_la_tierra(double dia_juliano_tt) {
  double heliocentrica[2][3], baricentrica[2][3];
  eraEpv00(dia_juliano_tt, 0, heliocentrica, baricentrica);
  movimiento_tierra m;
  m.velocidad = por(1 / c_en_ua_por_dia, de_erfa(baricentrica[1]));
  m.posicion = de_erfa(heliocentrica[0]);
  m.velocidad_sol = de_erfa(baricentrica[1]) - de_erfa(heliocentrica[1]);
  completar(m);
  return m;
}

vector3 velocidad_heliocentrica(const movimiento_tierra& m) {
  return por(c_en_ua_por_dia, m.velocidad) - m.velocidad_sol;
}

tabla_tierra tabular_tierra(double desde, double hasta) {
  tabla_tierra t;
  t.desde = std::floor(desde / paso_tabla_tierra) * paso_tabla_tierra;
  const int nodos = int(std::ceil((hasta - t.desde) / paso_tabla_tierra)) + 1;
  for (int k = 0; k < nodos; ++k)
    t.nodos.push_back(movimiento_de_la_tierra(t.desde + k * paso_tabla_tierra));
  return t;
}

movimiento_tierra tierra_en(const tabla_tierra* tabla, double dia_juliano_tt) {
  if (!tabla || tabla->nodos.size() < 2) return movimiento_de_la_tierra(dia_juliano_tt);
  const double x = (dia_juliano_tt - tabla->desde) / paso_tabla_tierra;
  if (!(x >= 0 && x <= double(tabla->nodos.size() - 1)))
    return movimiento_de_la_tierra(dia_juliano_tt);
  const std::size_t k = std::min(std::size_t(x), tabla->nodos.size() - 2);
  const double u = x - double(k);
  const movimiento_tierra &a = tabla->nodos[k], &b = tabla->nodos[k + 1];
  const double h = paso_tabla_tierra;
  const vector3 va = por(h, velocidad_heliocentrica(a));
  const vector3 vb = por(h, velocidad_heliocentrica(b));
  movimiento_tierra m;
  m.posicion = hermite(a.posicion, va, b.posicion, vb, u);
  m.velocidad = suma(por(1 - u, a.velocidad), por(u, b.velocidad));
  m.velocidad_sol = suma(por(1 - u, a.velocidad_sol), por(u, b.velocidad_sol));
  completar(m);
  return m;
}

vector3 con_aberracion(const vector3& v, const vector3& velocidad, const movimiento_tierra& m) {
  double p[3] = {v.x, v.y, v.z}, vel[3] = {velocidad.x, velocidad.y, velocidad.z}, u[3], a[3];
  double distancia = 0;
  eraPn(p, &distancia, u);
  eraAb(u, vel, m.distancia_sol, m.inverso_lorentz, a);
  return {a[0] * distancia, a[1] * distancia, a[2] * distancia};
}

vector3 con_desviacion_solar(const vector3& p, const vector3& cuerpo, const vector3& observador) {
  const double em = norma(observador), dq = norma(cuerpo), dp = norma(p);
  if (!(em > 0 && dq > 0 && dp > 0)) return p;
  double pu[3] = {p.x / dp, p.y / dp, p.z / dp};
  double qu[3] = {cuerpo.x / dq, cuerpo.y / dq, cuerpo.z / dq};
  double eu[3] = {observador.x / em, observador.y / em, observador.z / em};
  // eraLdsun's limit of the deflection's denominator, for an observer
  // within 1 AU of the Sun and beyond it.
  const double limite = 1e-6 / std::max(em * em, 1.0);
  double p1[3];
  eraLd(1.0, pu, qu, eu, em, limite, p1);
  return {p1[0] * dp, p1[1] * dp, p1[2] * dp};
}

}  // namespace cielo
