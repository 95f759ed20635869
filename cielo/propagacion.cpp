#include "cielo/propagacion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Odeint's steppers copy their scratch states before first use; GCC's
// -Wuninitialized sees the copy of members that are always written before
// they are read. Quieted for the header and the one function that builds a
// stepper.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/numeric/odeint/stepper/controlled_runge_kutta.hpp>
#include <boost/numeric/odeint/stepper/runge_kutta_fehlberg78.hpp>

namespace cielo {

namespace {

using estado_6 = std::array<double, 6>;  // place (AU) and velocity (AU/day)

// Each planet's GM, AU^3/day^2.
std::array<double, numero_planetas> mu_planetas() {
  std::array<double, numero_planetas> m{};
  for (int n = 0; n < numero_planetas; ++n) m[n] = mu_sol() / razon_masa_sol_planeta[n];
  return m;
}
const std::array<double, numero_planetas> mu_planeta = mu_planetas();

// The most steps one call of `integrar` takes: a year of a sungrazer takes a
// few thousand.
constexpr long pasos_maximos = 2'000'000;

struct sistema {
  const tabla_planetas& tabla;
  const modelo_fuerzas& modelo;
  void operator()(const estado_6& x, estado_6& dxdt, double t) const {
    std::array<vector3, numero_planetas> p;
    planetas_interpolados(tabla, t, p);
    vector3 a = aceleracion({x[0], x[1], x[2]}, p);
    if (modelo.adicional) {
      const vector3 b = modelo.adicional(t, {{x[0], x[1], x[2]}, {x[3], x[4], x[5]}});
      a = {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    dxdt = {x[3], x[4], x[5], a.x, a.y, a.z};
  }
};

bool finito(const estado_6& x) {
  return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

std::string_view texto_fin(fin_propagacion fin) {
  switch (fin) {
    case fin_propagacion::hecha:
      return "propagada";
    case fin_propagacion::fuera_de_teoria:
      return "su \u00e9poca o la fecha est\u00e1 fuera de los a\u00f1os 1000-3000 de la "
             "teor\u00eda "
             "de los planetas";
    case fin_propagacion::fallo_integrador:
      break;
  }
  return "el integrador no puede seguir su \u00f3rbita";
}

vector3 aceleracion(const vector3& r, const std::array<vector3, numero_planetas>& planetas) {
  const double r2 = escalar(r, r);
  const double sol = -mu_sol() / (r2 * std::sqrt(r2));
  vector3 a{sol * r.x, sol * r.y, sol * r.z};
  for (int n = 0; n < numero_planetas; ++n) {
    const vector3& p = planetas[n];
    const vector3 d = p - r;
    const double d2 = escalar(d, d), p2 = escalar(p, p);
    const double directo = mu_planeta[n] / (d2 * std::sqrt(d2));
    const double indirecto = mu_planeta[n] / (p2 * std::sqrt(p2));
    a = {a.x + directo * d.x - indirecto * p.x, a.y + directo * d.y - indirecto * p.y,
         a.z + directo * d.z - indirecto * p.z};
  }
  return a;
}

fin_propagacion integrar(estado& s, double desde, double hasta, const tabla_planetas& tabla,
                         const modelo_fuerzas& modelo) {
  namespace odeint = boost::numeric::odeint;
  if (!en_tabla(tabla, desde) || !en_tabla(tabla, hasta)) return fin_propagacion::fuera_de_teoria;
  estado_6 x{s.r.x, s.r.y, s.r.z, s.v.x, s.v.y, s.v.z};
  using rkf78 = odeint::runge_kutta_fehlberg78<estado_6>;
  using control =
      odeint::default_error_checker<double, odeint::array_algebra, odeint::default_operations>;
  odeint::controlled_runge_kutta<rkf78> paso(control(modelo.tolerancia, modelo.tolerancia));
  const sistema f{tabla, modelo};
  const double sentido = hasta >= desde ? 1 : -1;
  double t = desde;
  double dt = sentido * std::min(1.0, std::abs(hasta - desde));
  fin_propagacion fin = fin_propagacion::hecha;
  for (long n = 0; t != hasta; ++n) {
    if (n >= pasos_maximos || !(std::abs(dt) > 1e-9)) {
      fin = fin_propagacion::fallo_integrador;
      break;
    }
    const bool ultimo = sentido * (t + dt - hasta) >= 0;
    double dt_paso = ultimo ? hasta - t : dt;
    const double t_antes = t;
    if (paso.try_step(f, x, t, dt_paso) == odeint::success) {
      if (ultimo) t = hasta;  // lands exactly
      if (!ultimo || std::abs(dt_paso) > std::abs(dt)) dt = dt_paso;
      if (!finito(x)) {
        fin = fin_propagacion::fallo_integrador;
        break;
      }
    } else {
      t = t_antes;
      dt = dt_paso;
    }
  }
  s = {{x[0], x[1], x[2]}, {x[3], x[4], x[5]}};
  return fin;
}
#pragma GCC diagnostic pop

propagacion propagar(const elementos_conica& c, double epoca, const std::vector<double>& fechas,
                     const tabla_planetas& tabla, const modelo_fuerzas& modelo) {
  propagacion p;
  std::vector<std::size_t> orden(fechas.size());
  std::iota(orden.begin(), orden.end(), 0);
  std::ranges::sort(orden, [&](std::size_t a, std::size_t b) { return fechas[a] < fechas[b]; });
  const auto primera_posterior =
      std::ranges::partition_point(orden, [&](std::size_t k) { return fechas[k] < epoca; });
  std::vector<elementos_conica> elementos(fechas.size());
  const estado inicial = estado_de_elementos(c, epoca, mu_sol());
  // Forwards through the later dates, then backwards through the earlier.
  estado s = inicial;
  double t = epoca;
  for (auto k = primera_posterior; k != orden.end(); ++k) {
    if ((p.fin = integrar(s, t, fechas[*k], tabla, modelo)) != fin_propagacion::hecha) return p;
    t = fechas[*k];
    elementos[*k] = elementos_de_estado(s, t, mu_sol());
  }
  s = inicial;
  t = epoca;
  for (auto k = primera_posterior; k != orden.begin();) {
    --k;
    if ((p.fin = integrar(s, t, fechas[*k], tabla, modelo)) != fin_propagacion::hecha) return p;
    t = fechas[*k];
    elementos[*k] = elementos_de_estado(s, t, mu_sol());
  }
  p.elementos = std::move(elementos);
  return p;
}

}  // namespace cielo
