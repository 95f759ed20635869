// observaciones: observers' magnitudes of the catalogue's comets fitted to
// their law of brightness, and the catalogue corrected by it.
#include "observaciones/observaciones.h"

#include "observaciones/opciones.h"

using namespace sesion;
using namespace catalogo;
using namespace observaciones;

int main(int argc, char** argv) {
  return ejecutar_orden(observaciones::orden_observaciones(), argc, argv,
                        observaciones::observaciones);
}
