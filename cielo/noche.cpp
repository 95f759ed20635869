#include "cielo/noche.h"

#include <cmath>
#include <vector>

#include "cielo/astros.h"
#include "cielo/busqueda.h"

using namespace astro;

namespace cielo {

namespace {

// The Sun's altitude changes by at most 15.04 degrees an hour (the Earth's
// turn); the margin for spans between samples takes a step at 16 an hour.
constexpr double grados_por_dia_del_sol = 16 * 24;

}  // namespace

double mediodia_local(double dia_juliano_0h, const sitio& s) {
  return dia_juliano_0h + 0.5 - s.longitud / 360;
}

noche noche_de(double dia_juliano_0h, const sitio& s, double crepusculo) {
  double desde = mediodia_local(dia_juliano_0h, s), hasta = desde + 1;
  int pasos = int(std::ceil((hasta - desde) / paso_del_sol));
  std::vector<double> t = instantes_entre(desde, hasta, pasos), f(pasos + 1);
  const instante_del_cielo medio = instante_en(desde + 0.5, s);
  std::function<double(double)> g = [&](double instante) {
    return crepusculo - altura_del_sol(instante_con_sol(instante, medio));
  };
  for (int i = 0; i <= pasos; ++i) f[i] = g(t[i]);
  funcion_muestreada m{t, f, g};
  std::vector<tramo> oscuros = tramos_no_negativos(m, grados_por_dia_del_sol * paso_del_sol);

  noche n;
  if (oscuros.empty()) return n;
  const tramo* elegido = &oscuros.front();
  for (const tramo& o : oscuros)
    if (o.fin - o.inicio > elegido->fin - elegido->inicio) elegido = &o;
  n.inicio = elegido->inicio;
  n.fin = elegido->fin;
  n.clase = (n.inicio == desde && n.fin == hasta) ? clase_de_noche::polar : clase_de_noche::normal;
  return n;
}

}  // namespace cielo
