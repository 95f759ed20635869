// graficar: a run of the ephemeris log EFC2000.DAT drawn as a web page of
// charts, and written as CSV.
#include "graficos/graficar.h"

using namespace sesion;
using namespace graficos;

int main(int argc, char** argv) { return ejecutar_orden(orden_graficar(), argc, argv, graficar); }
