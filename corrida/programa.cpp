#include "corrida/programa.h"

#include "sesion/dialogo.h"

void programa_efemerides() {
  fecha_calendario fecha;
  menu_principal();
  preparar_corrida(fecha);
  terminar_corrida();
}
