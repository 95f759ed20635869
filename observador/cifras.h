// The number and width texts of visibilidad's tables: places, rounded
// angles, fixed decimals, and padding by characters of UTF-8.
#pragma once

#include <cstddef>
#include <string>

#include "astro/constelaciones.h"

namespace observador {

// The texts both tables share: right ascension "19h40.5m", declination
// "+44°12'", the constellation's Spanish name padded to the longest.
std::string texto_ar(double horas);
std::string texto_dec(double grados);
std::string nombre_constelacion(const astro::constelacion* c);

// Whole degrees for the tables: an angle of [0, 360) rounded within it
// (359.6 is 0), and a signed value rounded without a "-0".
double angulo_redondo(double grados);
double entero_redondo(double valor);

// `valor` with `decimales` digits after the point appended to `t`, as
// printf's "%.Nf" writes it (both round the exact binary value).
void anadir_fijo(std::string& t, double valor, int decimales);

// A text padded with blanks to `ancho` characters (UTF-8 code points).
std::string rellenar(const std::string& t, std::size_t ancho);

// The number of characters (code points) of a UTF-8 text.
std::size_t ancho_utf8(const std::string& texto);

}  // namespace observador
