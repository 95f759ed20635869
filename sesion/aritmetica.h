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

#include "sesion/errores.h"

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
