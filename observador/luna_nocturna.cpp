#include "observador/luna_nocturna.h"

#include <functional>

#include "cielo/astros.h"

using namespace astro;
using namespace cielo;

namespace observador {

namespace {

// The Moon's altitude changes by at most the Earth's turn and its own
// motion, under 16 degrees an hour.
constexpr double grados_por_dia_de_la_luna = 16 * 24;

}  // namespace

vector3 luna_en_la_noche(const noche_muestreada& m, double t) {
  return trayectoria_nocturna{m, m.luna_en_nodos}.en(t);
}

std::vector<tramo> luna_bajo_el_horizonte(const noche_muestreada& m) {
  auto bajo = [&](const instante_del_cielo& i) {
    return horizonte_luna - horizontal_de(luna_en_la_noche(m, i.dia_juliano_ut), i).altura;
  };
  std::vector<double> f(m.t.size());
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = bajo(m.instantes[k]);
  std::function<double(double)> g = [&](double t) {
    return bajo(instante_cercano(t, nodo_central(m)));
  };
  return tramos_no_negativos({m.t, f, g}, grados_por_dia_de_la_luna * paso_del_cometa);
}

}  // namespace observador
