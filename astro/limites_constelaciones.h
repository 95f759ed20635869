// Roman's (1987) constellation boundary table as the program carries it: the
// text of datos/constelaciones.txt, built in at compile time.
#pragma once

#include <string_view>

namespace astro {

// The whole file, header lines ('#') included.
extern const std::string_view texto_limites_constelaciones;

}  // namespace astro
