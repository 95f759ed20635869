// Provisional: replaced by the full number text.
#include "sesion/numeros.h"

#include <cstdio>

std::string numero_a_texto(double valor, precision p) {
  char b[64];
  std::snprintf(b, sizeof b, p == precision::simple ? "%.7g" : "%.16g", valor);
  std::string s = b;
  if (valor >= 0) s = " " + s;
  return s;
}
