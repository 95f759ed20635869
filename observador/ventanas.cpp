#include "observador/ventanas.h"

#include <cmath>
#include <functional>

#include "observador/busqueda.h"
#include "observador/horizonte.h"

namespace {

// The Earth's turn (15.04 degrees an hour) and up to 5 degrees an hour of
// the comet's own motion.
constexpr double grados_por_dia_del_cometa = 20.1 * 24;

double altura_vista(const cometa_visto& v, const criterio_ventana& c) {
  double h = v.horizontal.altura;
  return c.refraccion ? h + refraccion_estandar(h) : h;
}

}  // namespace

noche_muestreada muestrear_noche(const noche& n, const sitio& s) {
  noche_muestreada m;
  m.lugar = s;
  int pasos = std::max(1, int(std::ceil((n.fin - n.inicio) / paso_del_cometa)));
  for (int i = 0; i <= pasos; ++i) {
    double t = n.inicio + (n.fin - n.inicio) * i / pasos;
    m.t.push_back(t);
    m.instantes.push_back(instante_en(t, s));
  }
  return m;
}

std::vector<ventana> ventanas_del_cometa(const elementos_cometa& cometa,
                                         const noche_muestreada& noche,
                                         const criterio_ventana& criterio) {
  std::vector<double> f(noche.t.size());
  for (std::size_t i = 0; i < f.size(); ++i)
    f[i] = altura_vista(cometa_en(cometa, noche.instantes[i]), criterio) - criterio.altura_minima;
  std::function<double(double)> g = [&](double t) {
    return altura_vista(cometa_en(cometa, instante_en(t, noche.lugar)), criterio) -
           criterio.altura_minima;
  };
  funcion_muestreada m{noche.t, f, g};

  std::vector<ventana> ventanas;
  for (const tramo& s : tramos_no_negativos(m, grados_por_dia_del_cometa * paso_del_cometa)) {
    ventana v;
    v.inicio = s.inicio;
    v.fin = s.fin;
    v.mejor = instante_del_maximo(m, s);
    instante_del_cielo i = instante_en(v.mejor, noche.lugar);
    v.en_mejor = cometa_en(cometa, i);
    v.altura = altura_vista(v.en_mejor, criterio);
    v.cantidades = cantidades_observacion(i.sol.radio_vector, v.en_mejor.geocentrica.delta,
                                          v.en_mejor.geocentrica.r, cometa.magnitud);
    ventanas.push_back(v);
  }
  return ventanas;
}
