// The report template formatter of the table lines.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sesion {

// One numeric field as the scan of a template finds it.
struct campo_numerico {
  unsigned posiciones_enteras = 0;  // "#" before the point, plus one for a leading "+"
  unsigned decimales = 0;           // "#" after the point
  bool con_punto = false;
  bool con_signo = false;
};

// Whether a numeric field starts at `posicion` of `plantilla`: a "#", a "."
// directly followed by "#", or a "+" directly in front of either.
bool empieza_campo(std::string_view plantilla, std::size_t posicion);

// Reads the numeric field that starts at `posicion` and moves `posicion` just
// past it. Stops with 5 "Illegal function call" for a field of 25 or more
// characters.
campo_numerico leer_campo_numerico(std::string_view plantilla, std::size_t& posicion);

// The text of one line: value k fills the k-th numeric field of `plantilla`;
// every other character is copied. No line end. Stops with 5 "Illegal
// function call" for a template without a field or a field of 25 or more
// characters.
std::string formato_con_plantilla(std::string_view plantilla, std::span<const double> valores);

// The same text written into `linea_formateada`, whose old content is
// replaced: a string kept from line to line saves the allocation of each.
void formato_con_plantilla(std::string_view plantilla, std::span<const double> valores,
                           std::string& linea_formateada);

// The text of `valor` in field `c`, as a line shows it. A field of 25 or more
// characters is not refused here.
std::string texto_de_campo(const campo_numerico& c, double valor);

// The same text by the general layout of the digit string alone, without the
// whole-number route that the table lines take for values that fit; the
// tests compare the two.
std::string texto_de_campo_general(const campo_numerico& c, double valor);

}  // namespace sesion
