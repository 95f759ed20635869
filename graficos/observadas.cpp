#include "graficos/observadas.h"

#include <cmath>
#include <limits>
#include <optional>

#include "astro/elementos.h"
#include "astro/magnitud.h"
#include "astro/orbita.h"
#include "catalogo/nombres_cometas.h"
#include "cielo/distancias.h"
#include "cielo/ley_fotometrica.h"
#include "cielo/tiempo.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace catalogo;

namespace graficos {

namespace {

// The comet's elements from the log's header, or none when one is missing.
std::optional<elementos_cometa> elementos_de(const elementos_registro& r) {
  elementos_cometa e;
  double inclina = 0;
  if (!r.leidos || !leer_numero_estricto(recortar(r.peri), e.peri) ||
      !leer_numero_estricto(recortar(r.nodo), e.nodo) ||
      !leer_numero_estricto(recortar(r.inclina), inclina) ||
      !leer_numero_estricto(recortar(r.exc), e.campo_e) ||
      !leer_numero_estricto(recortar(r.q), e.campo_q))
    return std::nullopt;
  e.inclina = float(inclina);
  e.campo_e = excentricidad_de_calculo(e.campo_e);
  e.dia_juliano_perihelio = r.dia_juliano_perihelio;
  return e;
}

// The law of each side of perihelion (before, after) fitted to `valores`.
std::vector<std::optional<cielo::ley_ajustada>> leyes(
    const elementos_cometa& e, const std::vector<const catalogo::observacion_brillo*>& valores) {
  std::vector<cielo::valor_reducido> lado[2];
  for (const catalogo::observacion_brillo* r : valores) {
    const std::optional<cielo::distancias_cometa> d =
        cielo::distancias_en(e, dia_juliano_tt(r->dia_juliano));
    if (!d) continue;
    lado[r->dia_juliano < e.dia_juliano_perihelio ? 0 : 1].push_back(
        {r->dia_juliano, d->r, cielo::magnitud_reducida(r->magnitud, d->delta), r->observador});
  }
  std::vector<std::optional<cielo::ley_ajustada>> l;
  for (const auto& v : lado) l.push_back(cielo::ajustar_por_noches(v, pendiente_de_la_corrida).ley);
  return l;
}

luz_observada de_cometa(const cometa_registro& c, const catalogo::lectura_observaciones& lectura) {
  luz_observada luz;
  luz.ajustada.assign(c.lineas.size(), std::numeric_limits<double>::quiet_NaN());
  const std::string clave =
      catalogo::clave_de_designacion(catalogo::designacion_del_nombre(c.nombre));
  if (clave.empty()) return luz;
  std::vector<const catalogo::observacion_brillo*> ajustables;
  for (const catalogo::observacion_brillo& r : lectura.observaciones) {
    if (r.clave != clave) continue;
    if (r.limite) luz.limites.push_back({r.dia_juliano, r.magnitud});
    if (r.limite || r.incierta ||
        catalogo::metodos_visuales.find(r.metodo) == std::string_view::npos)
      continue;
    luz.valores.push_back({r.dia_juliano, r.magnitud});
    ajustables.push_back(&r);
  }
  const std::optional<elementos_cometa> e = elementos_de(c.elementos);
  if (!e || ajustables.empty()) return luz;
  const auto ley = leyes(*e, ajustables);
  for (std::size_t i = 0; i < c.lineas.size(); ++i) {
    const linea_tabla& l = c.lineas[i];
    const auto& lado = ley[l.fecha.dia_juliano < e->dia_juliano_perihelio ? 0 : 1];
    if (lado && l.delta > 0 && l.r > 0)
      luz.ajustada[i] = magnitud_mpc(lado->h, l.delta, l.r, lado->n);
  }
  return luz;
}

}  // namespace

std::vector<luz_observada> luz_observada_de(const corrida_registro& corrida,
                                            const catalogo::lectura_observaciones& lectura) {
  std::vector<luz_observada> v;
  for (const cometa_registro& c : corrida.cometas) v.push_back(de_cometa(c, lectura));
  return v;
}

}  // namespace graficos
