// The date chain: the run's dates, one computed date and its table line.
#include <string>

#include "astro/sol.h"
#include "corrida/corrida.h"
#include "corrida/linea_tabla.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

// The comet's name as a line of its own above its first listed date; in the
// log a blank line follows it.
void linea_de_nombre(const elementos_cometa& cometa) {
  escribir_en_ambos(cometa.nombre);
  terminar_linea(registro_efemerides);
}

}  // namespace

// The date that ends a comet is tabulated too: with `numero_efemerides` 3 the fourth entry brings
// the count to 4, and the table closes with four entries. With 0 it holds one.
fechas_de_corrida fechas_de_la_corrida(const parametros_corrida& parametros) {
  fechas_de_corrida f;
  double t = parametros.fecha_inicial;
  double contador = 0;  // as the run counts a comet's dates
  while (f.fechas.size() < fechas_tabuladas) {
    fecha_de_corrida d;
    d.dia_juliano = t;
    try {
      d.sol = coordenadas_del_sol(t);
    } catch (const error_de_ejecucion&) {
      // The failing date is not added, so its number equals `fechas.size()`, which is how
      // `sol_de_la_fecha` recognises it. `completas` stays false, which keeps the run on one
      // thread.
      f.error_del_sol = std::current_exception();
      return f;
    }
    try {
      d.calendario = juliana_a_fecha(t);
      d.con_calendario = true;
    } catch (const error_de_ejecucion&) {
    }
    // The entry is added even when its calendar date failed, since its Sun is still good;
    // `con_calendario` is then false.
    f.fechas.push_back(d);
    contador = contador + 1;
    if (contador > parametros.numero_efemerides) {
      // Without the last calendar date the table does not count as complete: worker runs read each
      // next comet starting from `ultima_fecha`.
      f.completas = d.con_calendario;
      f.ultima_fecha = d.calendario;
      return f;
    }
    // Added step by step, as `calcular_fecha` does, and not as start plus a multiple of the
    // interval: the rounding could differ, and `calcular_lugar` compares the two days for exact
    // equality.
    t = t + parametros.intervalo_dias;
  }
  // Reached when the table is full before the comet's dates end; `completas` is false, and later
  // dates have their Sun computed one by one.
  return f;
}

// `indice` is the date count before it is raised, so the first date is 0. The pointer refers into
// the vector and holds only while that is left unchanged.
const fecha_de_corrida* fecha_tabulada(const fechas_de_corrida& fechas, double indice) {
  if (indice < static_cast<double>(fechas.fechas.size()))
    return &fechas.fechas[static_cast<std::size_t>(indice)];
  return nullptr;
}

lugar_sol sol_de_la_fecha(const fechas_de_corrida& fechas, double indice, double dia_juliano) {
  if (indice < static_cast<double>(fechas.fechas.size()))
    return fechas.fechas[static_cast<std::size_t>(indice)].sol;
  if (fechas.error_del_sol && indice == static_cast<double>(fechas.fechas.size()))
    std::rethrow_exception(fechas.error_del_sol);
  return coordenadas_del_sol(dia_juliano);
}

bool calcular_fecha(const parametros_corrida& parametros, estado_corrida& estado,
                    const cometa_preparado& cometa, const fechas_de_corrida& fechas,
                    fecha_calendario& fecha) {
  atender_señales();
  thread_local std::string linea;  // kept from line to line: no allocation per line
  bool llana = false;
  const fecha_calculada r = calcular_lugar(parametros, estado, cometa, fechas, fecha, linea, llana);
  if (r == fecha_calculada::fin) return false;
  if (r == fecha_calculada::con_linea) escribir_linea(estado, *cometa.elementos, linea, llana);
  estado.dia_juliano_actual = estado.dia_juliano_actual + parametros.intervalo_dias;
  return true;
}

fecha_calculada calcular_lugar(const parametros_corrida& parametros, estado_corrida& estado,
                               const cometa_preparado& cometa, const fechas_de_corrida& fechas,
                               fecha_calendario& fecha, std::string& linea, bool& llana) {
  const double t = estado.dia_juliano_actual;
  const fecha_de_corrida* tabulada = fecha_tabulada(fechas, estado.contador_efemerides);
  if (tabulada && tabulada->dia_juliano != t) tabulada = nullptr;  // never: the same steps
  const lugar_sol sol =
      tabulada ? tabulada->sol : sol_de_la_fecha(fechas, estado.contador_efemerides, t);
  const posicion_geocentrica lugar = tabulada && tabulada->con_calendario
                                         ? lugar_geocentrico(t, cometa, sol, tabulada->calendario)
                                         : lugar_geocentrico(t, cometa, sol);
  fecha = lugar.fecha;
  const observacion obs =
      cantidades_observacion(sol.radio_vector, lugar.delta, lugar.r, cometa.elementos->magnitud);
  estado.contador_efemerides = estado.contador_efemerides + 1;
  if (estado.contador_efemerides > parametros.numero_efemerides) return fecha_calculada::fin;
  const lugar_gm gm = empaquetar_lugar(lugar);
  if (!pasa_filtro(obs, gm, parametros)) return fecha_calculada::sin_linea;
  llana = texto_linea_tabla(valores_de_tabla(fecha, lugar, gm, obs), linea);
  return fecha_calculada::con_linea;
}

void escribir_linea(estado_corrida& estado, const elementos_cometa& cometa, std::string_view linea,
                    bool llana) {
  if (!estado.nombre_impreso) linea_de_nombre(cometa);
  estado.nombre_impreso = true;
  escribir_linea_en_ambos(registro_efemerides, linea, llana);
}

}  // namespace corrida
