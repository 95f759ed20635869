// Provisional until the catalogue tools land.
#include "catalogo/herramientas.h"

#include "sesion/errores.h"

void preparar_base_datos() { terminar_programa(0); }
void adaptar_tp(fecha_calendario&) {}
void adaptar_elem4() { terminar_programa(0); }
