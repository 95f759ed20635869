#include "observaciones/ajuste.h"

#include <algorithm>
#include <cmath>

#include "cielo/perturbadas.h"
#include "cielo/tiempo.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace catalogo;

namespace observaciones {

namespace {

// The use of a record before the fit, by its marks and the options.
uso_registro uso_previo(const catalogo::observacion_brillo& r, const opciones_observaciones& o) {
  if (o.metodos.find(r.metodo) == std::string::npos) return uso_registro::metodo;
  if (r.limite) return uso_registro::limite;
  if (r.incierta && !o.inciertas) return uso_registro::incierta;
  return uso_registro::ajuste;
}

tramo_ajuste lado(double dia_juliano, double perihelio, const opciones_observaciones& o) {
  if (o.tramo == tramo_ajuste::todo) return tramo_ajuste::todo;
  return dia_juliano < perihelio ? tramo_ajuste::antes : tramo_ajuste::despues;
}

std::vector<tramo_ajuste> tramos_pedidos(const opciones_observaciones& o) {
  if (o.tramo) return {*o.tramo};
  return {tramo_ajuste::antes, tramo_ajuste::despues};
}

// The side `t` of `c`: its values fitted one per observer and night, and
// each record's use and residual.
ajuste_de_tramo ajustar_tramo(ajuste_de_cometa& c, tramo_ajuste t) {
  ajuste_de_tramo a;
  a.tramo = t;
  std::vector<cielo::valor_reducido> valores;
  std::vector<std::size_t> de_valor;  // the record of each value
  for (std::size_t k = 0; k < c.observaciones.size(); ++k) {
    const observacion_reducida& x = c.observaciones[k];
    if (x.tramo != t) continue;
    ++a.leidas;
    a.ultima = std::max(a.ultima, x.registro->dia_juliano);
    if (x.uso != uso_registro::ajuste) continue;
    valores.push_back(
        {x.registro->dia_juliano, x.distancias->r, x.reducida, x.registro->observador});
    de_valor.push_back(k);
  }
  const cielo::ajuste_por_noches ajuste = cielo::ajustar_por_noches(valores, c.k_catalogo);
  a.valores = ajuste.noches;
  a.ley = ajuste.ley;
  bool primero = true;
  for (std::size_t i = 0; i < valores.size(); ++i) {
    observacion_reducida& x = c.observaciones[de_valor[i]];
    if (!a.ley) {
      x.uso = uso_registro::sin_ajuste;
      continue;
    }
    x.uso = a.ley->usados[ajuste.noche_de[i]] ? uso_registro::ajuste : uso_registro::rechazada;
    if (x.uso != uso_registro::ajuste) continue;
    const double r = valores[i].r, d = valores[i].dia_juliano;
    if (primero) a.r_min = a.r_max = r, a.desde = a.hasta = d, primero = false;
    a.r_min = std::min(a.r_min, r), a.r_max = std::max(a.r_max, r);
    a.desde = std::min(a.desde, d), a.hasta = std::max(a.hasta, d);
  }
  if (a.ley)
    for (observacion_reducida& x : c.observaciones)
      if (x.tramo == t && x.distancias)
        x.residuo = cielo::residuo({std::log10(x.distancias->r), x.reducida}, a.ley->h, a.ley->n);
  return a;
}

}  // namespace

std::string_view texto_de_uso(uso_registro u) {
  switch (u) {
    case uso_registro::ajuste:
      return "si";
    case uso_registro::rechazada:
      return "rechazada";
    case uso_registro::metodo:
      return "metodo";
    case uso_registro::limite:
      return "limite";
    case uso_registro::incierta:
      return "incierta";
    case uso_registro::sin_lugar:
      return "sin_lugar";
    case uso_registro::otro_tramo:
      return "otro_tramo";
    case uso_registro::sin_ajuste:
      return "sin_ajuste";
  }
  return "";
}

std::string_view texto_de_tramo(tramo_ajuste t) {
  switch (t) {
    case tramo_ajuste::antes:
      return "antes";
    case tramo_ajuste::despues:
      return "despu\u00e9s";
    case tramo_ajuste::todo:
      return "todo";
  }
  return "";
}

ajuste_de_cometa ajustar_cometa(const orbita_catalogo& orbita, int numero,
                                const std::string& nombre, double k,
                                const std::vector<const catalogo::observacion_brillo*>& registros,
                                const opciones_observaciones& o) {
  ajuste_de_cometa c;
  c.numero = numero, c.nombre = nombre, c.k_catalogo = k;
  c.perihelio = orbita.elementos.dia_juliano_perihelio;
  const std::vector<tramo_ajuste> pedidos = tramos_pedidos(o);
  std::vector<double> instantes;  // TT
  for (const catalogo::observacion_brillo* r : registros)
    instantes.push_back(dia_juliano_tt(r->dia_juliano));
  const orbita_perturbada llevada =
      orbitas_perturbadas({orbita.elementos}, {orbita.epoca}, instantes).front();
  c.bajo_planetas = !llevada.por_instante.empty();
  c.motivo_dos_cuerpos = llevada.motivo;
  for (std::size_t i = 0; i < registros.size(); ++i) {
    const catalogo::observacion_brillo* r = registros[i];
    observacion_reducida x;
    x.registro = r;
    x.tramo = lado(r->dia_juliano, c.perihelio, o);
    x.distancias = cielo::distancias_en(
        c.bajo_planetas ? llevada.por_instante[i] : orbita.elementos, instantes[i]);
    if (x.distancias) x.reducida = cielo::magnitud_reducida(r->magnitud, x.distancias->delta);
    x.uso = uso_previo(*r, o);
    if (!x.distancias && x.uso == uso_registro::ajuste) x.uso = uso_registro::sin_lugar;
    if (std::find(pedidos.begin(), pedidos.end(), x.tramo) == pedidos.end())
      x.uso = uso_registro::otro_tramo;
    c.observaciones.push_back(x);
  }
  std::sort(c.observaciones.begin(), c.observaciones.end(),
            [](const observacion_reducida& a, const observacion_reducida& b) {
              return a.registro->dia_juliano < b.registro->dia_juliano;
            });
  for (tramo_ajuste t : pedidos) c.tramos.push_back(ajustar_tramo(c, t));
  return c;
}

}  // namespace observaciones
