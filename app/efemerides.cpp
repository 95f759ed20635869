// The interactive ephemeris program: the main menu and what it starts; it
// answers --help and --version and takes no other argument.
#include "corrida/ayuda.h"
#include "corrida/programa.h"
#include "sesion/consola.h"
#include "sesion/orden.h"

using namespace sesion;
using namespace corrida;

int main(int argc, char** argv) {
  return ejecutar_interactivo(orden_efemerides(), argc, argv,
                              [] { return ejecutar_programa(programa_efemerides); });
}
