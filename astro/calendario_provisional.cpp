// Provisional until the calendar lands.
#include "astro/calendario.h"

double fecha_a_juliana(double, double, double) { return 0; }
