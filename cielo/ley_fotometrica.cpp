#include "cielo/ley_fotometrica.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace cielo {

namespace {

// 2.5 n log10 r: the slope term, with n the law's slope.
constexpr double factor_de_pendiente = 2.5;

struct recta {
  double h = 0, h_error = 0, n = 0, n_error = 0, rms = 0;
};

// Least squares over the points marked in `usados`: H and n, or H alone
// with n = `n_fijo` when `fijo`.
recta minimos_cuadrados(const std::vector<punto_fotometrico>& p, const std::vector<bool>& usados,
                        bool fijo, double n_fijo) {
  double cuantos = 0, media_x = 0, media_y = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (usados[i])
      cuantos += 1, media_x += factor_de_pendiente * p[i].log_r, media_y += p[i].reducida;
  media_x /= cuantos, media_y /= cuantos;
  recta r;
  double sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (!usados[i]) continue;
    const double dx = factor_de_pendiente * p[i].log_r - media_x;
    sxx += dx * dx, sxy += dx * (p[i].reducida - media_y);
  }
  r.n = fijo ? n_fijo : sxy / sxx;  // the slope of y on 2.5 log10 r is n
  r.h = media_y - r.n * media_x;
  double suma = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (usados[i]) suma += std::pow(residuo(p[i], r.h, r.n), 2);
  const double libres = cuantos - (fijo ? 1 : 2);
  const double varianza = libres > 0 ? suma / libres : 0;
  r.rms = std::sqrt(suma / cuantos);
  if (fijo) {
    r.h_error = std::sqrt(varianza / cuantos);
  } else {
    r.n_error = std::sqrt(varianza / sxx);
    r.h_error = std::sqrt(varianza * (1 / cuantos + media_x * media_x / sxx));
  }
  return r;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The points kept by the cut around the law `r`, among the `candidatos`.
std::vector<bool> recortados(const std::vector<punto_fotometrico>& p,
                             const std::vector<bool>& candidatos, const std::vector<bool>& usados,
                             const recta& r) {
  std::vector<double> absolutos;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (usados[i]) absolutos.push_back(std::fabs(residuo(p[i], r.h, r.n)));
  const double sigma = std::max(sigma_minima, mad_a_sigma * mediana(absolutos));
  std::vector<bool> nuevos(p.size());
  for (std::size_t i = 0; i < p.size(); ++i)
    nuevos[i] = candidatos[i] && std::fabs(residuo(p[i], r.h, r.n)) <= sigmas_de_corte * sigma;
  return nuevos;
}

std::size_t contar(const std::vector<bool>& v) {
  return std::size_t(std::count(v.begin(), v.end(), true));
}

// A law fitted to the `candidatos` with the clipping, and the points it kept.
struct ajuste_recortado {
  recta r;
  std::vector<bool> usados;
};

// The clipped fit among the `candidatos` (at least `minimo_de_puntos`):
// H and n, or H alone with n = `n_fijo` when `fijo`. None when the
// clipping keeps fewer than `minimo_de_puntos`.
std::optional<ajuste_recortado> ajustar_recortando(const std::vector<punto_fotometrico>& p,
                                                   const std::vector<bool>& candidatos, bool fijo,
                                                   double n_fijo) {
  ajuste_recortado a{minimos_cuadrados(p, candidatos, fijo, n_fijo), candidatos};
  for (int vuelta = 0; vuelta < vueltas_maximas; ++vuelta) {
    std::vector<bool> nuevos = recortados(p, candidatos, a.usados, a.r);
    if (nuevos == a.usados) break;
    if (contar(nuevos) < minimo_de_puntos) return std::nullopt;
    a.usados = std::move(nuevos);
    a.r = minimos_cuadrados(p, a.usados, fijo, n_fijo);
  }
  return a;
}

// The span of log10 r over the points marked in `usados`.
double amplitud(const std::vector<punto_fotometrico>& p, const std::vector<bool>& usados) {
  double menor = 0, mayor = 0;
  bool primero = true;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (!usados[i]) continue;
    if (primero) menor = mayor = p[i].log_r, primero = false;
    menor = std::min(menor, p[i].log_r), mayor = std::max(mayor, p[i].log_r);
  }
  return mayor - menor;
}

}  // namespace

double magnitud_reducida(double magnitud, double delta) { return magnitud - 5 * std::log10(delta); }

double residuo(const punto_fotometrico& p, double h, double n) {
  return p.reducida - (h + factor_de_pendiente * n * p.log_r);
}

std::optional<ley_ajustada> ajustar_ley(const std::vector<punto_fotometrico>& puntos,
                                        double n_fijo) {
  if (puntos.size() < minimo_de_puntos) return std::nullopt;
  const std::vector<bool> todos(puntos.size(), true);
  ley_ajustada ley;
  ley.n_fijo = amplitud(puntos, todos) < amplitud_minima_log_r;
  std::optional<ajuste_recortado> a = ajustar_recortando(puntos, todos, ley.n_fijo, n_fijo);
  if (!a) return std::nullopt;
  if (!ley.n_fijo && amplitud(puntos, a->usados) < amplitud_minima_log_r) {
    // The values kept do not tell H from n: H alone, among them.
    ley.n_fijo = true;
    a = ajustar_recortando(puntos, a->usados, true, n_fijo);
    if (!a) return std::nullopt;
  }
  const recta& r = a->r;
  ley.h = r.h, ley.h_error = r.h_error, ley.n = r.n, ley.n_error = r.n_error, ley.rms = r.rms;
  ley.usados = a->usados;
  ley.usados_cuantos = contar(a->usados);
  ley.amplitud_log_r = amplitud(puntos, a->usados);
  return ley;
}

}  // namespace cielo

namespace cielo {

ajuste_por_noches ajustar_por_noches(const std::vector<valor_reducido>& valores, double n_fijo) {
  // Observer, night, and the value's own index when it has no observer.
  using clave_noche = std::tuple<std::string, long, std::size_t>;
  std::map<clave_noche, std::vector<std::size_t>> noches;
  for (std::size_t k = 0; k < valores.size(); ++k) {
    const valor_reducido& v = valores[k];
    noches[{v.observador, long(std::floor(v.dia_juliano)), v.observador.empty() ? k : 0}].push_back(
        k);
  }
  ajuste_por_noches a;
  a.noche_de.resize(valores.size());
  std::vector<punto_fotometrico> puntos;
  for (const auto& [clave, miembros] : noches) {
    punto_fotometrico p;
    for (std::size_t k : miembros) {
      p.log_r += std::log10(valores[k].r) / double(miembros.size());
      p.reducida += valores[k].reducida / double(miembros.size());
      a.noche_de[k] = puntos.size();
    }
    puntos.push_back(p);
  }
  a.noches = puntos.size();
  a.ley = ajustar_ley(puntos, n_fijo);
  return a;
}

}  // namespace cielo
