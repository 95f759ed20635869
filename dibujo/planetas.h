// The planets as the drawings show them: their Spanish names and their
// astrometric J2000 places at one instant.
#pragma once

#include <string_view>
#include <vector>

#include "cielo/vectores.h"

namespace dibujo {

struct planeta_dibujado {
  std::string_view nombre;               // UTF-8: "Júpiter"
  double ar_grados = 0, dec_grados = 0;  // geocentric astrometric J2000
  cielo::vector3 d;                      // the same place, a unit vector
};

// Mercury, Venus, Mars, Jupiter, Saturn, Uranus and Neptune at `jd` (TT;
// a time in UT is off by Delta T, some 70 s, or 0.1" of Mars's motion), as
// cielo's lugar_de_planeta gives them; none outside its theory's span.
std::vector<planeta_dibujado> planetas_en(double jd);

}  // namespace dibujo
