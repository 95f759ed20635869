// observaciones: observers' magnitudes of the catalogue's comets fitted to
// their law of brightness, and the catalogue corrected by it.
#include "observaciones/observaciones.h"

int main(int argc, char** argv) { return observaciones::observaciones_orden(argc, argv); }
