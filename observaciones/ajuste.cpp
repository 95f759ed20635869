#include "observaciones/ajuste.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace observaciones {

namespace {

// The use of a record before the fit, by its marks and the options.
uso_registro uso_previo(const catalogo::registro_icq& r, const opciones_observaciones& o) {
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

// One observer's night: the Julian day number, noon to noon UT, holds a
// night of the whole of Europe, Africa and the Americas. A record without
// an observer code is a value of its own.
using clave_noche = std::tuple<std::string, long, std::size_t>;
clave_noche noche_de(const observacion_reducida& x, std::size_t k) {
  const catalogo::registro_icq& r = *x.registro;
  return {r.observador, long(std::floor(r.dia_juliano)), r.observador.empty() ? k : 0};
}

// The side `t` of `c`: its values (observer-night means), their fit, and
// each record's use and residual.
ajuste_de_tramo ajustar_tramo(ajuste_de_cometa& c, tramo_ajuste t) {
  ajuste_de_tramo a;
  a.tramo = t;
  std::map<clave_noche, std::vector<std::size_t>> noches;
  for (std::size_t k = 0; k < c.observaciones.size(); ++k) {
    observacion_reducida& x = c.observaciones[k];
    if (x.tramo != t) continue;
    ++a.leidas;
    a.ultima = std::max(a.ultima, x.registro->dia_juliano);
    if (x.uso == uso_registro::ajuste) noches[noche_de(x, k)].push_back(k);
  }
  std::vector<cielo::punto_fotometrico> puntos;
  std::vector<const std::vector<std::size_t>*> de_punto;
  for (const auto& [clave, miembros] : noches) {
    cielo::punto_fotometrico p;
    for (std::size_t k : miembros) {
      p.log_r += std::log10(c.observaciones[k].distancias->r) / double(miembros.size());
      p.reducida += c.observaciones[k].reducida / double(miembros.size());
    }
    puntos.push_back(p);
    de_punto.push_back(&miembros);
  }
  a.valores = puntos.size();
  a.ley = cielo::ajustar_ley(puntos, c.k_catalogo / 2.5);
  bool primero = true;
  for (std::size_t i = 0; i < puntos.size(); ++i)
    for (std::size_t k : *de_punto[i]) {
      observacion_reducida& x = c.observaciones[k];
      if (!a.ley) {
        x.uso = uso_registro::sin_ajuste;
        continue;
      }
      x.uso = a.ley->usados[i] ? uso_registro::ajuste : uso_registro::rechazada;
      if (x.uso != uso_registro::ajuste) continue;
      const double r = x.distancias->r, d = x.registro->dia_juliano;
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
    case uso_registro::ajuste: return "si";
    case uso_registro::rechazada: return "rechazada";
    case uso_registro::metodo: return "metodo";
    case uso_registro::limite: return "limite";
    case uso_registro::incierta: return "incierta";
    case uso_registro::sin_lugar: return "sin_lugar";
    case uso_registro::otro_tramo: return "otro_tramo";
    case uso_registro::sin_ajuste: return "sin_ajuste";
  }
  return "";
}

std::string_view texto_de_tramo(tramo_ajuste t) {
  switch (t) {
    case tramo_ajuste::antes: return "antes";
    case tramo_ajuste::despues: return "despues";
    case tramo_ajuste::todo: return "todo";
  }
  return "";
}

ajuste_de_cometa ajustar_cometa(const elementos_cometa& elementos, int numero,
                                const std::string& nombre, double k,
                                const std::vector<const catalogo::registro_icq*>& registros,
                                const opciones_observaciones& o) {
  ajuste_de_cometa c;
  c.numero = numero, c.nombre = nombre, c.k_catalogo = k;
  c.perihelio = elementos.dia_juliano_perihelio;
  const std::vector<tramo_ajuste> pedidos = tramos_pedidos(o);
  for (const catalogo::registro_icq* r : registros) {
    observacion_reducida x;
    x.registro = r;
    x.tramo = lado(r->dia_juliano, c.perihelio, o);
    x.distancias = cielo::distancias_en(elementos, r->dia_juliano);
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
