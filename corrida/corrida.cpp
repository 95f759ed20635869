// The ephemeris run from the set-up dialog to its end.
#include "corrida/corrida.h"

#include "astro/calendario.h"
#include "astro/orbita.h"
#include "sesion/consola.h"

void corrida_efemerides(fecha_calendario& fecha) {
  parametros_corrida parametros = preparar_corrida(fecha);
  parametros.fecha_inicial = fecha_a_juliana(fecha.año, fecha.mes, fecha.dia);

  estado_corrida estado;
  elementos_cometa cometa;
  campos_leidos leidos;  // the field files' values, each file read once per run
  try {
    while (siguiente_cometa(parametros, estado, cometa, fecha, leidos)) {
      // One date per call, until the comet's dates are done.
      const cometa_preparado preparado = preparar_cometa(cometa);
      while (calcular_fecha(parametros, estado, preparado, fecha)) {
      }
    }
  } catch (const fuera_de_limite&) {
    // The solver cannot place the comet: the whole run ends here, on the
    // screen only; the log keeps everything written before.
    escribir_texto(pantalla, "FUERA DE LIMITE", true);
  }
  terminar_corrida();
}
