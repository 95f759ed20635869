#include "observador/ventanas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "cielo/busqueda.h"
#include "cielo/horizonte.h"
#include "cielo/luna.h"

using namespace astro;
using namespace cielo;

namespace observador {

namespace {

// The Earth's turn (15.04 degrees an hour) and up to 5 degrees an hour of
// the comet's own motion.
constexpr double grados_por_dia_del_cometa = 20.1 * 24;

double con_refraccion(double h, const criterio_ventana& c) {
  return c.refraccion ? h + refraccion_estandar(h) : h;
}

// The spans of `a` that lie inside `b` (both in time order).
std::vector<tramo> interseccion(const std::vector<tramo>& a, const std::vector<tramo>& b) {
  // Spans that only touch at one instant give no part, as the comparison is strict.
  std::vector<tramo> partes;
  for (const tramo& x : a)
    for (const tramo& y : b)
      if (double inicio = std::max(x.inicio, y.inicio), fin = std::min(x.fin, y.fin); inicio < fin)
        partes.push_back({inicio, fin});
  return partes;
}

}  // namespace

const instante_del_cielo& nodo_central(const noche_muestreada& m) {
  // With an even number of nodes this is the later of the middle two; the list must not be empty.
  return m.nodos[m.nodos.size() / 2];
}

noche_muestreada muestrear_noche(const noche& n, const sitio& s, const tabla_tierra* tierras) {
  noche_muestreada m;
  m.lugar = s;
  double largo = n.fin - n.inicio;
  m.t_nodos = instantes_entre(n.inicio, n.fin, std::max(2, int(std::ceil(largo / paso_de_nodos))));
  for (double t : m.t_nodos) m.nodos.push_back(instante_en(t, s, tierras));
  for (const instante_del_cielo& i : m.nodos)
    m.luna_en_nodos.push_back(luna_geocentrica(i.dia_juliano_tt));
  m.t = instantes_entre(n.inicio, n.fin, std::max(1, int(std::ceil(largo / paso_del_cometa))));
  for (double t : m.t) m.instantes.push_back(instante_cercano(t, nodo_central(m)));
  return m;
}

trayectoria_nocturna trayectoria(const elementos_cometa& cometa, const noche_muestreada& noche) {
  trayectoria_nocturna tr{noche, {}};
  for (const instante_del_cielo& i : noche.nodos) tr.en_nodos.push_back(cometa_aparente(cometa, i));
  return tr;
}

vector3 trayectoria_nocturna::en(double t) const {
  const std::vector<double>& tn = noche.t_nodos;
  // The three nodes around t: the nearest and its neighbours.
  std::size_t k = std::upper_bound(tn.begin(), tn.end(), t) - tn.begin();
  // `k` is the first node after t, so the triple starts one before it, held back near the end so
  // that three nodes still fit.
  std::size_t k0 = std::min(k == 0 ? 0 : k - 1, tn.size() - 3);
  // Moves the triple back when t is nearer its left node. With nodes 0, 1, 2, 3, t = 1.2 uses 0,
  // 1, 2 and t = 1.8 uses 1, 2, 3.
  if (k0 > 0 && k < tn.size() && t - tn[k0] < tn[k0 + 1] - t) --k0;
  double t0 = tn[k0], t1 = tn[k0 + 1], t2 = tn[k0 + 2];
  // Lagrange weights: each is 1 at its own node and 0 at the other two, so the curve passes
  // through the nodes.
  double l0 = (t - t1) * (t - t2) / ((t0 - t1) * (t0 - t2));
  double l1 = (t - t0) * (t - t2) / ((t1 - t0) * (t1 - t2));
  double l2 = (t - t0) * (t - t1) / ((t2 - t0) * (t2 - t1));
  const vector3 &a = en_nodos[k0], &b = en_nodos[k0 + 1], &c = en_nodos[k0 + 2];
  return {l0 * a.x + l1 * b.x + l2 * c.x, l0 * a.y + l1 * b.y + l2 * c.y,
          l0 * a.z + l1 * b.z + l2 * c.z};
}

std::vector<ventana> ventanas_del_cometa(const elementos_cometa& cometa,
                                         const noche_muestreada& noche,
                                         const criterio_ventana& criterio, double pendiente) {
  const trayectoria_nocturna tr = trayectoria(cometa, noche);
  auto sobre_minima = [&](double t, const instante_del_cielo& i) {
    return con_refraccion(altura_de_aparente(tr.en(t), i), criterio) - criterio.altura_minima;
  };
  std::vector<double> f(noche.t.size());
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = sobre_minima(noche.t[i], noche.instantes[i]);
  std::function<double(double)> g = [&](double t) {
    return sobre_minima(t, instante_cercano(t, nodo_central(noche)));
  };
  funcion_muestreada m{noche.t, f, g};

  std::vector<tramo> tramos = tramos_no_negativos(m, grados_por_dia_del_cometa * paso_del_cometa);
  if (criterio.solo_en) tramos = interseccion(tramos, *criterio.solo_en);
  std::vector<ventana> ventanas;
  for (const tramo& s : tramos) {
    ventana v;
    v.inicio = s.inicio;
    v.fin = s.fin;
    v.mejor = instante_del_maximo(m, s);
    instante_del_cielo i = instante_con_tierra(v.mejor, nodo_central(noche));
    v.en_mejor = cometa_en(cometa, i);
    v.altura = con_refraccion(v.en_mejor.horizontal.altura, criterio);
    v.cantidades = cantidades_observacion(i.tierra.distancia_sol, v.en_mejor.geocentrica.delta,
                                          v.en_mejor.geocentrica.r, cometa.magnitud);
    v.cantidades.magnitud_calculada = magnitud_mpc(cometa.magnitud, v.en_mejor.geocentrica.delta,
                                                   v.en_mejor.geocentrica.r, pendiente);
    ventanas.push_back(v);
  }
  return ventanas;
}

}  // namespace observador
