#include "mpc/seleccion.h"

#include <algorithm>
#include <string>

#include "astro/calendario.h"
#include "astro/geocentrico.h"
#include "astro/magnitud.h"
#include "astro/observacion.h"
#include "astro/orbita.h"
#include "catalogo/nombres_cometas.h"
#include "sesion/errores.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace mpc {

bool pasa_filtro_mpc(const cometa_mpc& c, const filtro_mpc& f) {
  if (f.con_h_max && !(c.h.valor <= f.h_max)) return false;
  const fecha_calendario perihelio{c.año.valor, c.mes.valor, c.dia.valor};
  if (f.con_desde && fecha_anterior(perihelio, f.desde)) return false;
  const fecha_calendario fin_de_hasta{f.hasta.año, f.hasta.mes, f.hasta.dia + 1};
  if (f.con_hasta && !fecha_anterior(perihelio, fin_de_hasta)) return false;
  if (!f.nombres.empty() && std::ranges::none_of(f.nombres, [&](const std::string& n) {
        return contiene_sin_mayusculas(c.nombre, n);
      }))
    return false;
  if (!f.designaciones.empty() &&
      std::ranges::find(f.designaciones, catalogo::designacion_del_nombre(c.nombre)) ==
          f.designaciones.end())
    return false;
  return !f.con_magnitud_max ||
         visible_en_periodo(c, f.periodo_desde, f.periodo_hasta, f.magnitud_max);
}

void seleccionar_por_brillo(std::vector<cometa_mpc>& cometas, const filtro_mpc& f) {
  if (!f.con_magnitud_max) return;
  std::erase_if(cometas, [&](const cometa_mpc& c) {
    return !visible_en_periodo(c, f.periodo_desde, f.periodo_hasta, f.magnitud_max);
  });
}

bool cometa_calculable(const cometa_mpc& cometa, const fecha_calendario& desde,
                       const fecha_calendario& hasta) {
  const double e = excentricidad_de_calculo(cometa.e.valor);
  const double perihelio = fecha_a_juliana(cometa.año.valor, cometa.mes.valor, cometa.dia.valor);
  const double primero = fecha_a_juliana(desde.año, desde.mes, desde.dia) - 1;
  const double ultimo = fecha_a_juliana(hasta.año, hasta.mes, hasta.dia) + 1;
  const orbita_preparada orbita = preparar_orbita(cometa.q.valor, e);  // stops nothing
  // The solver's reach is one stretch of time around perihelion: the span's
  // days are all within it when its first and last days are.
  try {
    posicion_en_orbita(primero - perihelio, orbita);
    posicion_en_orbita(ultimo - perihelio, orbita);
  } catch (const fuera_de_limite&) {
    return false;
  } catch (const error_de_ejecucion&) {
    return false;
  }
  return true;
}

elementos_cometa elementos_de_calculo(const cometa_mpc& c) {
  elementos_cometa e;
  e.nombre = c.nombre;
  e.peri = c.peri.valor;
  e.nodo = c.nodo.valor;
  e.inclina = float(c.inclina.valor);
  e.campo_e = excentricidad_de_calculo(c.e.valor);
  e.campo_q = c.q.valor;
  e.magnitud = c.h.valor;
  e.dia_juliano_perihelio = fecha_a_juliana(c.año.valor, c.mes.valor, c.dia.valor);
  return e;
}

double pendiente_mpc(const cometa_mpc& c) {
  // The text decides, not the value, so a K listed as 0 stays 0 and is not taken for a blank.
  return c.k.texto.empty() ? pendiente_de_la_corrida : c.k.valor;
}

bool visible_en_periodo(const cometa_mpc& cometa, const fecha_calendario& desde,
                        const fecha_calendario& hasta, double magnitud_max) {
  const elementos_cometa e = elementos_de_calculo(cometa);
  const cometa_preparado preparado = preparar_cometa(e);
  const double k = pendiente_mpc(cometa);
  const double ultimo = fecha_a_juliana_civil(hasta.año, hasta.mes, hasta.dia);
  for (double t = fecha_a_juliana_civil(desde.año, desde.mes, desde.dia); t <= ultimo; t += 1) {
    try {
      const lugar_sol sol = coordenadas_del_sol(t);
      const posicion_geocentrica g = lugar_geocentrico(t, preparado, sol);
      const observacion o = cantidades_observacion(sol.radio_vector, g.delta, g.r, e.magnitud);
      if (o.elongacion > elongacion_minima &&
          magnitud_mpc(e.magnitud, g.delta, g.r, k) < magnitud_max)
        return true;
    } catch (const fuera_de_limite&) {
    } catch (const error_de_ejecucion&) {
    }
  }
  return false;
}

}  // namespace mpc
