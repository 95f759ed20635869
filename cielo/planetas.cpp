#include "cielo/planetas.h"

#include <erfa.h>
#include <erfam.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

namespace cielo {

const double jd_desde_teoria = ERFA_DJ00 - ERFA_DJM;
const double jd_hasta_teoria = ERFA_DJ00 + ERFA_DJM;

// (n h)^4 a / 384 <= 1e-8 AU with n the motion at perihelion:
// Mercury 0.107 rad/day (0.39 AU), Venus 0.0281 (0.72), the Earth 0.0178,
// Mars 0.0111 (1.52), Jupiter 0.00160 (5.2), Saturn 0.00065, Uranus
// 0.00022 (19.2), Neptune 0.000105 (30.1), each step rounded down; then
// halved where the theory's own short-period terms, measured against its
// direct places, asked for it (the Earth, Uranus, Neptune).
const std::array<double, numero_planetas> paso_tabla_dias = {0.5, 1.6, 1.5, 3.5, 18, 40, 60, 60};

namespace {

const double oblicuidad_j2000 = eraObl80(ERFA_DJ00, 0);  // radians

vector3 girar_x(const vector3& a, double angulo) {
  const double c = std::cos(angulo), s = std::sin(angulo);
  return {a.x, c * a.y + s * a.z, -s * a.y + c * a.z};
}

}  // namespace

vector3 ecliptica_de_ecuatorial(const vector3& e) { return girar_x(e, oblicuidad_j2000); }
vector3 ecuatorial_de_ecliptica(const vector3& e) { return girar_x(e, -oblicuidad_j2000); }

estado planeta_directo(int n, double jd) {
  double pv[2][3];
  eraPlan94(jd, 0, n + 1, pv);
  return {ecliptica_de_ecuatorial({pv[0][0], pv[0][1], pv[0][2]}),
          ecliptica_de_ecuatorial({pv[1][0], pv[1][1], pv[1][2]})};
}

estado tierra_heliocentrica(double jd) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0, pvh, pvb);
  return {{pvh[0][0], pvh[0][1], pvh[0][2]}, {pvh[1][0], pvh[1][1], pvh[1][2]}};
}

namespace {

// The node of the table at `jd`: eraPlan94's place, and as velocity the
// derivative of its places (a central difference 0.01 day each side), for
// the theory's own velocities are not the derivative of its places (up to
// 0.1% off for the outer planets), and cubic Hermite interpolation needs
// the two to agree.
estado nodo_tabla(int n, double jd) {
  constexpr double d = 0.01;  // days: error (d^2 / 6) r''' and roundoff below 1e-12 AU/day
  const vector3 antes = planeta_directo(n, jd - d).r, despues = planeta_directo(n, jd + d).r;
  const vector3 diferencia = despues - antes;
  return {planeta_directo(n, jd).r,
          {diferencia.x / (2 * d), diferencia.y / (2 * d), diferencia.z / (2 * d)}};
}

}  // namespace

namespace {

// The nodes of planet n beyond the first: the span in whole steps, and one
// more.
std::size_t nodos_de_la_tabla(double desde, double hasta, double h) {
  return std::size_t(std::ceil((hasta - desde) / h)) + 1;
}

// The table's span and steps, without nodes; false (the table empty) for a
// span outside the theory's years.
bool preparar_tabla(tabla_planetas& t, double desde, double hasta) {
  if (!(desde >= jd_desde_teoria && hasta <= jd_hasta_teoria && desde <= hasta)) {
    t.desde = 1, t.hasta = 0;  // empty
    return false;
  }
  t.desde = desde;
  t.hasta = hasta;
  t.paso = paso_tabla_dias;
  return true;
}

}  // namespace

// Each node made once, under `cerrojo`; `hecho[n][k]` says node k of planet
// n is there, and publishes it to the threads that read it.
struct nodos_a_demanda {
  std::mutex cerrojo;
  std::array<std::vector<estado>, numero_planetas> nodos;
  std::array<std::unique_ptr<std::atomic<bool>[]>, numero_planetas> hecho;
};

namespace {

// Node k of planet n of the table `t`, made first if it is made on demand.
const estado& nodo_de(const tabla_planetas& t, int n, std::size_t k) {
  if (!t.a_demanda) return t.nodos[n][k];
  nodos_a_demanda& d = *t.a_demanda;
  std::atomic<bool>& hecho = d.hecho[n][k];
  if (!hecho.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> cierre(d.cerrojo);
    if (!hecho.load(std::memory_order_relaxed)) {
      d.nodos[n][k] = nodo_tabla(n, t.desde + double(k) * t.paso[n]);
      hecho.store(true, std::memory_order_release);
    }
  }
  return d.nodos[n][k];
}

// How many nodes planet n of the table has.
std::size_t nodos_de(const tabla_planetas& t, int n) {
  return t.a_demanda ? t.a_demanda->nodos[n].size() : t.nodos[n].size();
}

}  // namespace

tabla_planetas tabular_planetas(double desde, double hasta) {
  tabla_planetas t;
  if (!preparar_tabla(t, desde, hasta)) return t;
  for (int n = 0; n < numero_planetas; ++n) {
    const double h = t.paso[n];
    const std::size_t nodos = nodos_de_la_tabla(desde, hasta, h);
    t.nodos[n].reserve(nodos + 1);
    for (std::size_t k = 0; k <= nodos; ++k)
      t.nodos[n].push_back(nodo_tabla(n, desde + double(k) * h));
  }
  return t;
}

tabla_planetas tabular_planetas_a_demanda(double desde, double hasta) {
  tabla_planetas t;
  if (!preparar_tabla(t, desde, hasta)) return t;
  t.a_demanda = std::make_shared<nodos_a_demanda>();
  for (int n = 0; n < numero_planetas; ++n) {
    const std::size_t nodos = nodos_de_la_tabla(desde, hasta, t.paso[n]) + 1;
    t.a_demanda->nodos[n].resize(nodos);
    t.a_demanda->hecho[n] = std::make_unique<std::atomic<bool>[]>(nodos);  // all false
  }
  return t;
}

bool en_tabla(const tabla_planetas& t, double jd) { return jd >= t.desde && jd <= t.hasta; }

void planetas_interpolados(const tabla_planetas& t, double jd,
                           std::array<vector3, numero_planetas>& lugares) {
  for (int n = 0; n < numero_planetas; ++n) {
    const double h = t.paso[n];
    const double x = (jd - t.desde) / h;
    std::size_t k = std::size_t(x);
    const std::size_t cuantos = nodos_de(t, n);
    if (k + 1 >= cuantos) k = cuantos - 2;
    const double u = x - double(k);
    // Cubic Hermite basis on [0, 1]; the velocities scaled by the step.
    const double u2 = u * u, u3 = u2 * u;
    const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
    const double h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    const estado& a = nodo_de(t, n, k);
    const estado& b = nodo_de(t, n, k + 1);
    auto hermite = [&](double ra, double va, double rb, double vb) {
      return h00 * ra + h10 * h * va + h01 * rb + h11 * h * vb;
    };
    lugares[n] = {hermite(a.r.x, a.v.x, b.r.x, b.v.x), hermite(a.r.y, a.v.y, b.r.y, b.v.y),
                  hermite(a.r.z, a.v.z, b.r.z, b.v.z)};
  }
}

}  // namespace cielo
