// The value reader of text files: the next value of a file's bytes as a
// number or a text, delimited and converted by the program's rules.
//
// 1. A number ends at a comma, a blank, a CR or the end; a text at a comma,
//    a CR or the end, or, when it starts with a double quote, at the next
//    double quote. A line feed never ends a value; a CR right after line
//    feeds does not either; zero bytes are dropped.
// 2. After a value, blanks (unless it ended at a comma), then one comma or
//    one CR with the LF after it, are consumed.
// 3. A number is converted by `leer_numero`; a value without digits is 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sesion/numeros.h"

namespace sesion {

// A file's bytes (up to its end mark) and the place of the next value.
struct lector_valores {
  std::string_view datos;
  std::size_t posicion = 0;
};

// True when no byte is left.
bool fin_de_valores(const lector_valores& lector);

// The next value as a number of precision `p` (a single is returned widened)
// or as a text. 62 "Input past end of file" when only blanks are left; 6
// "Overflow" or 13 "Type mismatch" from the number syntax.
double leer_valor(lector_valores& lector, precision p);
std::string leer_valor_texto(lector_valores& lector);

// The next value read and dropped: the same bytes consumed and the same
// errors, without building the value where it cannot fail.
void saltar_valor(lector_valores& lector, precision p);
void saltar_valor_texto(lector_valores& lector);

// `saltar_valor`, and where the value's separator (a comma, a CR, or the
// end) begins in `lector.datos`: past the value's bytes and its blanks.
std::size_t saltar_valor_hasta_separador(lector_valores& lector, precision p);

}  // namespace sesion
