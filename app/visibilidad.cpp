// visibilidad: from an observer's site, each night, when and where each comet
// of the catalogue in the current folder can be seen.
#include "observador/visibilidad.h"

#include "observador/opciones.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace observador;

int main(int argc, char** argv) {
  return ejecutar_orden(orden_visibilidad(), argc, argv, visibilidad);
}
