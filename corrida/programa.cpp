// The menu choice and what it starts.
#include "corrida/programa.h"

#include "corrida/corrida.h"
#include "corrida/dialogo.h"
#include "corrida/herramientas.h"
#include "sesion/consola.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

void programa_efemerides() {
  fecha_calendario fecha;  // the run's one calendar-date record
  float opcion = menu_principal();
  if (opcion == 1) preparar_base_datos();
  if (opcion == 2) {
    // The split goes straight on into the run set-up: no screen clear here.
    adaptar_tp(fecha);
    corrida_efemerides(fecha);
  }
  if (opcion == 3) adaptar_elem4();
  apagar_linea_teclas();
  borrar_pantalla();
  corrida_efemerides(fecha);
}

}  // namespace corrida
