// The text form of numbers and the number syntax of keyboard answers and of
// numeric file values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sesion {

enum class precision { simple, doble };

// The magnitude of a value written with 16 significant decimal digits,
// rounded half up at the sixteenth digit, trailing zeros dropped: the value's
// magnitude is the digits `cifras[0..cuantas)` (no terminating zero byte)
// read as a whole number times 10 to `exponente`. Zero is the single digit
// "0" with exponent 0 and is never negative. Held in place, so that a hot
// path needs no heap.
struct cifras_en_linea {
  char cifras[16];
  int cuantas = 0;
  int exponente = 0;
  bool negativo = false;
};

// The 16 digits of a value. A value that is not finite stops with 6
// "Overflow".
cifras_en_linea cifras_16_en_linea(double valor);

// The same digits by the general route: the standard library's correctly
// rounded decimal conversion, with the exact expansion consulted where its
// seventeenth digit is ambiguous. `cifras_16_en_linea` takes this route for
// values outside its integer fast path; the tests use it as the reference.
//  1. About ten times slower than `cifras_16_en_linea` on common values.
cifras_en_linea cifras_16_exactas(double valor);

// The 16 digits of a positive finite `magnitud` as one whole number: the
// magnitude written with 16 significant digits, rounded half up at the
// sixteenth, is `entero` times 10 to `exponente_16`, with
// 10^15 <= `entero` < 10^16 (trailing zeros kept). Returns false, setting
// nothing, where the exact arithmetic would need more than 128 bits: below
// about 1e-7, from 2^128 up, subnormals, infinity and NaN.
bool cifras_16_enteras(double magnitud, std::uint64_t& entero, int& exponente_16);

// Free-format text of a number: sign position ("-" or a blank), then the
// digits in fixed or exponential form; at most 7 significant digits for
// single precision (the value is first rounded to single), 16 for double.
std::string numero_a_texto(double valor, precision p);

// `numero_a_texto` without the blank of the sign position, for a number set
// inside a sentence or beside other numbers: "12.5", "-.25", "1D+16".
std::string numero_sin_blanco(double valor, precision p);

// Adds one unit at the last of the `n` decimal digits (ASCII) of `cifras`.
// Returns true when the carry runs out of the first digit (all digits are
// then "0").
bool sumar_una_unidad(char* cifras, int n);

// Reads one number from the start of `texto` (blanks, tabs and line feeds
// skipped first). `fin` receives the position just past what was read.
// Raises 6 "Overflow" for a number too large for `p` and 13 "Type mismatch"
// for a type mark the number does not meet. No digits at all give 0.
double leer_numero(std::string_view texto, precision p, std::size_t* fin = nullptr);

}  // namespace sesion
