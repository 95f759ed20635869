#include "corrida/programa.h"

#include "astro/calendario.h"
#include "catalogo/herramientas.h"
#include "sesion/consola.h"
#include "sesion/dialogo.h"

namespace {

[[noreturn]] void corrida(fecha_calendario& fecha) {
  parametros_corrida p = preparar_corrida(fecha);
  p.fecha_inicial = fecha_a_juliana(fecha.año, fecha.mes, fecha.dia);
  (void)p;
  escribir_texto(registro_efemerides, "", true);  // provisional: the comet step
  terminar_corrida();
}

}  // namespace

void programa_efemerides() {
  fecha_calendario fecha;
  float opcion = menu_principal();
  if (opcion == 1) preparar_base_datos();
  if (opcion == 2) {
    adaptar_tp(fecha);
    corrida(fecha);
  }
  if (opcion == 3) adaptar_elem4();
  apagar_linea_teclas();
  borrar_pantalla();
  corrida(fecha);
}
