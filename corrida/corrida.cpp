// The ephemeris run from the set-up dialog to its end.
#include "corrida/corrida.h"

#include <cmath>
#include <string>

#include "astro/calendario.h"
#include "astro/orbita.h"
#include "sesion/archivos.h"
#include "sesion/avisos.h"
#include "sesion/consola.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"
#include "sesion/numeros.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

// A number as the program writes it, without its sign blank.
std::string texto_de(double v) { return numero_sin_blanco(v, precision::doble); }

// The start date as a Julian day, right after it was typed: a date that
// overflows stops the run before any header is written.
double fecha_inicial_de(const fecha_calendario& fecha) {
  try {
    return fecha_a_juliana(fecha.año, fecha.mes, fecha.dia);
  } catch (error_de_ejecucion& e) {
    e.detalle = "fecha inicial A\u00d1O=" + texto_de(fecha.año) + " MES=" + texto_de(fecha.mes) +
                " DIA=" + texto_de(fecha.dia);
    throw;
  }
}

// The comet and the date being computed, for an error on standard error.
std::string lugar_en_la_corrida(const estado_corrida& estado, const elementos_cometa& cometa) {
  return "cometa " + texto_de(estado.numero_cometa) + " (" + cp437_a_utf8(cometa.nombre) +
         "), d\u00eda juliano " + texto_de(estado.dia_juliano_actual);
}

// How many comets of the run were not computed when comet `numero_cometa`
// stopped it: that one and those after it.
double cometas_sin_calcular(const parametros_corrida& parametros, const estado_corrida& estado) {
  return std::floor(parametros.numero_cometas) - estado.numero_cometa + 1;
}

// "FUERA DE LIMITE" explained on standard error: the comet, the date, what
// was lost and how to leave such comets out of the catalogue.
void avisar_fuera_de_limite(const parametros_corrida& parametros, const estado_corrida& estado,
                            const elementos_cometa& cometa) {
  const fecha_calendario f = juliana_a_fecha(estado.dia_juliano_actual);
  avisar("FUERA DE LIMITE: la \u00f3rbita del cometa " + texto_de(estado.numero_cometa) + " (" +
         cp437_a_utf8(cometa.nombre) + ") no se puede calcular en la fecha " + texto_de(f.año) +
         " " + texto_de(f.mes) + " " + texto_de(f.dia) + " (d\u00eda juliano " +
         texto_de(estado.dia_juliano_actual) + "); " +
         texto_de(cometas_sin_calcular(parametros, estado)) +
         " cometas de la corrida quedan sin calcular (\u00e9ste y los siguientes). "
         "importar_mpc --calculable DESDE:HASTA deja fuera del cat\u00e1logo los cometas que la "
         "corrida no puede calcular en esas fechas.");
}

}  // namespace

void corrida_efemerides(fecha_calendario& fecha) {
  parametros_corrida parametros = preparar_corrida(fecha);
  parametros.fecha_inicial = fecha_inicial_de(fecha);
  cabeceras_de_corrida();

  estado_corrida estado;
  elementos_cometa cometa;
  campos_leidos leidos;  // the field files' values, each file read once per run
  const fechas_de_corrida fechas = fechas_de_la_corrida(parametros);
  try {
    // The first comet's step reads every field file, on the run's thread.
    bool hay_cometa = siguiente_cometa(parametros, estado, cometa, fecha, leidos);
    const unsigned hilos = hay_cometa ? hilos_de_corrida(parametros, fechas) : 1;
    if (hilos > 1 && corrida_en_hilos(parametros, fechas, hilos, estado, cometa, leidos))
      hay_cometa = false;
    while (hay_cometa) {
      // One date per call, until the comet's dates are done.
      const cometa_preparado preparado = preparar_cometa(cometa);
      while (calcular_fecha(parametros, estado, preparado, fechas, fecha)) {
      }
      hay_cometa = siguiente_cometa(parametros, estado, cometa, fecha, leidos);
    }
  } catch (const fuera_de_limite&) {
    // The solver cannot place the comet: the whole run ends here, on the
    // screen only; the log keeps everything written before.
    escribir_texto(pantalla, "FUERA DE LIMITE", true);
    avisar_fuera_de_limite(parametros, estado, cometa);
  } catch (error_de_ejecucion& e) {
    if (e.detalle.empty()) e.detalle = lugar_en_la_corrida(estado, cometa);
    throw;
  }
  terminar_corrida();
}

}  // namespace corrida
