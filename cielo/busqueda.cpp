#include "cielo/busqueda.h"

#include <algorithm>
#include <cmath>

using namespace astro;

namespace cielo {

std::vector<double> instantes_entre(double a, double b, int n) {
  std::vector<double> t(n + 1);
  for (int i = 0; i <= n; ++i) t[i] = a + (b - a) * i / n;
  return t;
}

namespace {

// The crossing of zero in [a, b], where g(a) >= 0 differs from g(b) >= 0.
double cruce(const std::function<double(double)>& g, double a, double b, bool a_no_negativo) {
  while (b - a > precision_cruce) {
    double medio = (a + b) / 2;
    if ((g(medio) >= 0) == a_no_negativo)
      a = medio;
    else
      b = medio;
  }
  return (a + b) / 2;
}

// The extreme of g in [a, b] by golden section: the maximum when `signo` is
// +1, the minimum when it is -1. Returns the instant and the value there.
std::pair<double, double> extremo(const std::function<double(double)>& g, double a, double b,
                                  double signo, double precision) {
  const double r = (std::sqrt(5.0) - 1) / 2;
  double c = b - r * (b - a), d = a + r * (b - a);
  double gc = signo * g(c), gd = signo * g(d);
  while (b - a > precision) {
    if (gc >= gd) {
      b = d, d = c, gd = gc;
      c = b - r * (b - a);
      gc = signo * g(c);
    } else {
      a = c, c = d, gc = gd;
      d = a + r * (b - a);
      gd = signo * g(d);
    }
  }
  return gc >= gd ? std::pair{c, signo * gc} : std::pair{d, signo * gd};
}

struct suceso {
  double t;
  bool entra;  // the function becomes >= 0 here
};

// A sample that is a local maximum (signo +1) or minimum (-1) of its
// neighbours; at the ends of the stretch only one neighbour counts.
bool extremo_local(const std::vector<double>& f, std::size_t i, double signo) {
  bool antes = i == 0 || signo * f[i] >= signo * f[i - 1];
  bool despues = i + 1 == f.size() || signo * f[i] >= signo * f[i + 1];
  return antes && despues;
}

// A span or a gap that falls between the samples near sample i.
void buscar_entre_muestras(const funcion_muestreada& m, std::size_t i, double margen,
                           std::vector<suceso>& sucesos) {
  bool dentro = m.f[i] >= 0;
  double signo = dentro ? -1 : 1;
  if (std::fabs(m.f[i]) >= margen || !extremo_local(m.f, i, signo)) return;
  double a = m.t[i == 0 ? 0 : i - 1], b = m.t[std::min(i + 1, m.t.size() - 1)];
  auto [te, ge] = extremo(m.g, a, b, signo, precision_maximo);
  if ((ge >= 0) == dentro) return;
  sucesos.push_back({cruce(m.g, a, te, dentro), !dentro});
  sucesos.push_back({cruce(m.g, te, b, !dentro), dentro});
}

}  // namespace

std::vector<tramo> tramos_no_negativos(const funcion_muestreada& m, double margen) {
  std::vector<suceso> sucesos;
  for (std::size_t i = 0; i + 1 < m.t.size(); ++i) {
    bool a = m.f[i] >= 0, b = m.f[i + 1] >= 0;
    if (a != b) sucesos.push_back({cruce(m.g, m.t[i], m.t[i + 1], a), b});
  }
  for (std::size_t i = 0; i < m.t.size(); ++i) buscar_entre_muestras(m, i, margen, sucesos);
  std::sort(sucesos.begin(), sucesos.end(),
            [](const suceso& x, const suceso& y) { return x.t < y.t; });

  std::vector<tramo> tramos;
  bool dentro = m.f.front() >= 0;
  double inicio = m.t.front();
  for (const suceso& s : sucesos) {
    if (s.entra == dentro) continue;  // cannot happen for a smooth function
    if (dentro) tramos.push_back({inicio, s.t});
    inicio = s.t;
    dentro = s.entra;
  }
  if (dentro) tramos.push_back({inicio, m.t.back()});
  return tramos;
}

double instante_del_maximo(const funcion_muestreada& m, const tramo& s) {
  // The best sample inside the span, or the span's middle when none falls in it.
  std::size_t mejor = m.t.size();
  for (std::size_t i = 0; i < m.t.size(); ++i)
    if (m.t[i] >= s.inicio && m.t[i] <= s.fin && (mejor == m.t.size() || m.f[i] > m.f[mejor]))
      mejor = i;
  double a = s.inicio, b = s.fin;
  if (mejor != m.t.size()) {
    if (mejor > 0) a = std::max(a, m.t[mejor - 1]);
    if (mejor + 1 < m.t.size()) b = std::min(b, m.t[mejor + 1]);
  }
  auto [t, valor] = extremo(m.g, a, b, 1, precision_maximo);
  // The golden section never reaches the ends: an end may be higher.
  for (double extremo_del_tramo : {a, b})
    if (m.g(extremo_del_tramo) > valor) return extremo_del_tramo;
  return t;
}

}  // namespace cielo
