#include "observador/temporada.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "cielo/horizonte.h"
#include "cielo/luna.h"
#include "sesion/zona_horaria.h"

using namespace astro;
using namespace cielo;
using namespace sesion;

namespace observador {

namespace {

constexpr int celdas_por_hora = 4;

// The rows that hold every night's dark span, an hour more each side.
void elegir_filas(const std::vector<noche_de_temporada>& noches, temporada& t) {
  double desde = 1, hasta = 0;  // days after the clock's noon
  for (const noche_de_temporada& n : noches) {
    if (n.n.clase != clase_de_noche::normal) continue;
    const double mediodia = n.mediodia;
    desde = std::min(desde, n.n.inicio - mediodia);
    hasta = std::max(hasta, n.n.fin - mediodia);
  }
  if (desde > hasta) return;  // polar nights or days only: the whole day
  int primera = int(std::floor(desde / paso_de_celda)) - celdas_por_hora;
  int ultima = int(std::ceil(hasta / paso_de_celda)) + celdas_por_hora;
  t.primera_fila = std::max(0, primera);
  t.filas = std::min(celdas_por_dia, ultima) - t.primera_fila;
}

bool oscuro(const noche& n, double instante) {
  // The end is excluded, as it is for windows in `marcar_ventana`.
  return n.clase != clase_de_noche::sin_noche && instante >= n.inicio && instante < n.fin;
}

// The sky of one night's cells.
std::vector<celda> cielo_de_noche(const temporada& t, std::size_t k, const noche& n) {
  std::vector<celda> c(std::size_t(t.filas), celda::dia);
  const instante_del_cielo referencia = instante_en(centro_de_celda(t, k, t.filas / 2), t.lugar);
  for (int f = 0; f < t.filas; ++f) {
    const double instante = centro_de_celda(t, k, f);
    if (!oscuro(n, instante)) continue;
    const instante_del_cielo i = instante_cercano(instante, referencia);
    const double altura = horizontal_de(luna_geocentrica(i.dia_juliano_tt), i).altura;
    c[std::size_t(f)] = altura > horizonte_luna ? celda::luna : celda::noche;
  }
  return c;
}

// Marks the cells of window `v` of night `k` on the comet's calendar.
void marcar_ventana(const temporada& t, std::size_t k, const ventana_de_temporada& v,
                    calendario_de_cometa& c) {
  for (int f = 0; f < t.filas; ++f) {
    const double instante = centro_de_celda(t, k, f);
    if (instante < v.inicio || instante >= v.fin) continue;
    celda& x = c.celdas[k][std::size_t(f)];
    // Day cells stay as they are even inside a window. A cell already marked matches neither test,
    // so overlapping windows can mark it again without effect.
    if (x == celda::noche) x = celda::cometa;
    if (x == celda::luna) x = celda::cometa_luna;
  }
}

// A comet's windows of one night: their minutes and the brightest magnitude.
struct noche_del_cometa {
  double minutos = 0;
  double magnitud = 0;
};

// Whether night `a` is a better night than `b`: more minutes (to the
// nearest minute, as the page shows them), then brighter.
bool mejor_que(const noche_del_cometa& a, const noche_del_cometa& b) {
  const long ma = std::lround(a.minutos), mb = std::lround(b.minutos);
  return ma != mb ? ma > mb : a.magnitud < b.magnitud;
}

}  // namespace

double inicio_de_celda(const temporada& t, std::size_t noche, int fila) {
  return t.mediodias[noche] + (t.primera_fila + fila) * paso_de_celda;
}

double centro_de_celda(const temporada& t, std::size_t noche, int fila) {
  return inicio_de_celda(t, noche, fila) + paso_de_celda / 2;
}

double mediodia_del_reloj(double noche_0h, const sitio& s, bool en_zona) {
  const double local = mediodia_local(noche_0h, s);
  if (!en_zona) return noche_0h + 0.5 + std::round((local - noche_0h - 0.5) * 24) / 24;
  const double segundos = std::round((local - 2440587.5) * segundos_por_dia);  // since 1970
  const double desfase = double(hora_en_zona((long long)segundos).desfase_segundos);
  return noche_0h + 0.5 - desfase / segundos_por_dia;
}

temporada temporada_de(const std::vector<noche_de_temporada>& noches, const sitio& s,
                       const std::string& reloj) {
  temporada t;
  t.lugar = s;
  t.reloj = reloj;
  elegir_filas(noches, t);
  for (const noche_de_temporada& n : noches) {
    t.noches_0h.push_back(n.noche_0h);
    t.mediodias.push_back(n.mediodia);
  }
  for (std::size_t k = 0; k < noches.size(); ++k)
    t.cielo.push_back(cielo_de_noche(t, k, noches[k].n));

  std::map<int, std::size_t> por_numero;
  std::map<std::size_t, std::pair<std::size_t, noche_del_cometa>> mejores;  // by calendar
  for (std::size_t k = 0; k < noches.size(); ++k) {
    std::map<std::size_t, noche_del_cometa> de_la_noche;  // by calendar
    for (const ventana_de_temporada& v : noches[k].ventanas) {
      auto [pos, nuevo] = por_numero.try_emplace(v.numero, t.cometas.size());
      if (nuevo) t.cometas.push_back({v.numero, v.nombre, v.magnitud, t.cielo});
      calendario_de_cometa& c = t.cometas[pos->second];
      c.magnitud = std::min(c.magnitud, v.magnitud);
      marcar_ventana(t, k, v, c);
      noche_del_cometa& n =
          de_la_noche.try_emplace(pos->second, noche_del_cometa{0, v.magnitud}).first->second;
      n.minutos += (v.fin - v.inicio) * minutos_por_dia;
      n.magnitud = std::min(n.magnitud, v.magnitud);
    }
    for (const auto& [calendario, n] : de_la_noche) {
      auto [m, primera] = mejores.try_emplace(calendario, k, n);
      if (!primera && mejor_que(n, m->second.second)) m->second = {k, n};
    }
  }
  for (const auto& [calendario, m] : mejores) {
    calendario_de_cometa& c = t.cometas[calendario];
    c.mejor_noche = m.first;
    c.minutos_mejor = m.second.minutos;
    c.magnitud_mejor = m.second.magnitud;
  }
  std::sort(t.cometas.begin(), t.cometas.end(),
            [](const calendario_de_cometa& a, const calendario_de_cometa& b) {
              return std::tie(a.magnitud, a.numero) < std::tie(b.magnitud, b.numero);
            });
  return t;
}

}  // namespace observador
