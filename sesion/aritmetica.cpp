/*
 * Screens operands, computes, then tests the result for finiteness, so an infinity or NaN stops
 * with an error instead of spreading.
 */
#include "sesion/aritmetica.h"

#include <cmath>

#include "sesion/errores.h"

double comprobar(double x, lugar_fuente donde) {
  if (!std::isfinite(x)) parada_por_error(6, donde);
  return x;
}

double logaritmo(double x, lugar_fuente donde) {
  // Negated so that NaN, which fails every ordered comparison, is caught here too.
  if (!(x > 0)) parada_por_error(std::isnan(x) ? 6 : 5, donde);
  return comprobar(std::log(x), donde);
}

double raiz(double x, lugar_fuente donde) {
  if (x < 0) parada_por_error(5, donde);
  // NaN passes the test above; the inner check stops it with 6.
  return comprobar(std::sqrt(comprobar(x, donde)), donde);
}

double potencia(double base, double exponente, lugar_fuente donde) {
  comprobar(base, donde);
  comprobar(exponente, donde);
  if (base == 0 && exponente < 0) parada_por_error(5, donde);
  if (base < 0 && std::floor(exponente) != exponente) parada_por_error(5, donde);
  return comprobar(std::pow(base, exponente), donde);
}

double dividir(double a, double b, lugar_fuente donde) {
  if (b == 0) parada_por_error(a == 0 || std::isnan(a) ? 6 : 11, donde);
  return comprobar(a / b, donde);
}

float a_simple(double x, lugar_fuente donde) {
  comprobar(x, donde);
  float f = static_cast<float>(x);
  // 1e39 is a finite double but exceeds float's range, hence this second check.
  if (!std::isfinite(f)) parada_por_error(6, donde);
  return f;
}
