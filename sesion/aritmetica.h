// Checked arithmetic: the operations that can fail raise the program's
// run-time errors instead of giving an infinity or a NaN.
//
//  5 "Illegal function call": logarithm of zero or less, square root of a
//    negative number, zero to a negative power, negative base to a
//    fractional power.
//  6 "Overflow": a result too large for a double, or any other invalid
//    result (zero divided by zero).
// 11 "Division by zero": a non-zero number divided by zero.
//
// Each takes the caller's place for the error report.
#pragma once

#include <cmath>

#include "sesion/errores.h"

namespace sesion {

// Natural logarithm.
double logaritmo(double x, lugar_fuente donde = lugar_fuente::current());
// Square root.
double raiz(double x, lugar_fuente donde = lugar_fuente::current());
// base raised to exponente, by std::pow.
double potencia(double base, double exponente, lugar_fuente donde = lugar_fuente::current());
// a / b.
double dividir(double a, double b, lugar_fuente donde = lugar_fuente::current());
// Returns x when it is a finite double, else stops with 6 "Overflow".
double comprobar(double x, lugar_fuente donde = lugar_fuente::current());
// Returns x rounded to single precision, stopping with 6 when it overflows.
float a_simple(double x, lugar_fuente donde = lugar_fuente::current());

// The checks are inline: they sit on the hot paths of the computation.

inline double comprobar(double x, lugar_fuente donde) {
  if (!std::isfinite(x)) parada_por_error(desbordamiento, donde);
  return x;
}

inline double logaritmo(double x, lugar_fuente donde) {
  if (!(x > 0)) parada_por_error(std::isnan(x) ? desbordamiento : llamada_ilegal, donde);
  return comprobar(std::log(x), donde);
}

inline double raiz(double x, lugar_fuente donde) {
  if (x < 0) parada_por_error(llamada_ilegal, donde);
  return comprobar(std::sqrt(comprobar(x, donde)), donde);
}

inline double potencia(double base, double exponente, lugar_fuente donde) {
  comprobar(base, donde);
  comprobar(exponente, donde);
  if (base == 0 && exponente < 0) parada_por_error(llamada_ilegal, donde);
  if (base < 0 && std::floor(exponente) != exponente) parada_por_error(llamada_ilegal, donde);
  return comprobar(std::pow(base, exponente), donde);
}

inline double dividir(double a, double b, lugar_fuente donde) {
  if (b == 0) parada_por_error(a == 0 || std::isnan(a) ? desbordamiento : division_por_cero, donde);
  return comprobar(a / b, donde);
}

inline float a_simple(double x, lugar_fuente donde) {
  comprobar(x, donde);
  float f = static_cast<float>(x);
  if (!std::isfinite(f)) parada_por_error(desbordamiento, donde);
  return f;
}

}  // namespace sesion
