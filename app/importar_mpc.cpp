// importar_mpc: the Minor Planet Center's comet list into the catalogue.
#include "mpc/importar.h"
#include "mpc/opciones.h"

using namespace sesion;
using namespace astro;
using namespace mpc;

int main(int argc, char** argv) {
  return ejecutar_orden(orden_importar_mpc(), argc, argv, importar_mpc);
}
