// The date chain: one computed date and its table line.
#include <string>

#include "astro/sol.h"
#include "corrida/corrida.h"
#include "corrida/linea_tabla.h"
#include "sesion/consola.h"
#include "sesion/plantilla.h"

namespace {

// The comet's name as a line of its own above its first listed date; in the
// log a blank line follows it.
void linea_de_nombre(const elementos_cometa& cometa) {
  escribir_en_ambos(cometa.nombre);
  terminar_linea(registro_efemerides);
}

// The table line of a listed date, on the screen and then in the log.
void linea_de_tabla(const fecha_calendario& fecha, const posicion_geocentrica& lugar,
                    const lugar_gm& gm, const observacion& obs) {
  std::array<double, 8> valores = valores_de_tabla(fecha, lugar, gm, obs);
  thread_local std::string linea;  // kept from line to line: no allocation per line
  formato_con_plantilla(plantilla_efemeride, valores, linea);
  escribir_en_ambos(linea);
}

}  // namespace

bool calcular_fecha(const parametros_corrida& parametros, estado_corrida& estado,
                    const cometa_preparado& cometa, fecha_calendario& fecha) {
  atender_señales();
  lugar_sol sol = coordenadas_del_sol(estado.dia_juliano_actual);
  posicion_geocentrica lugar = lugar_geocentrico(estado.dia_juliano_actual, cometa, sol);
  fecha = lugar.fecha;
  return linea_efemeride(parametros, estado, *cometa.elementos, sol.radio_vector, lugar, fecha);
}

bool linea_efemeride(const parametros_corrida& parametros, estado_corrida& estado,
                     const elementos_cometa& cometa, double radio_vector,
                     const posicion_geocentrica& lugar, const fecha_calendario& fecha) {
  observacion obs = cantidades_observacion(radio_vector, lugar.delta, lugar.r, cometa.magnitud);

  estado.contador_efemerides = estado.contador_efemerides + 1;
  if (estado.contador_efemerides > parametros.numero_efemerides) return false;

  const lugar_gm gm = empaquetar_lugar(lugar);
  if (pasa_filtro(obs, gm, parametros)) {
    if (!estado.nombre_impreso) linea_de_nombre(cometa);
    estado.nombre_impreso = true;
    linea_de_tabla(fecha, lugar, gm, obs);
  }
  estado.dia_juliano_actual = estado.dia_juliano_actual + parametros.intervalo_dias;
  return true;
}
