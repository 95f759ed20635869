/*
 * Supplies fixed answers for the dialogs; ending a run closes its file before throwing the
 * program's end.
 */
#include "sesion/dialogo.h"

#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

float menu_principal() { return 4; }
parametros_corrida preparar_corrida(fecha_calendario&) { return {}; }
void terminar_corrida() {
  cerrar_archivo(registro_efemerides);
  terminar_programa(0);
}
