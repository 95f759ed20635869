/*
 * Hands back a line's stored magnitude unchanged, beside a fixed sentence about its law.
 */
#include "graficos/magnitud.h"

double magnitud_mostrada(const linea_tabla& l) { return l.magnitud; }

std::string_view ley_de_magnitud() {
  return "Magnitud: la de la corrida, m = G + 5 log \u0394 + 10 log r, con la G de los "
         "elementos del cometa.";
}
