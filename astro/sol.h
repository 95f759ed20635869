// The Sun's place, referred to the ecliptic and equinox of 2000.0.
#pragma once

namespace astro {

// The Sun's distance and rectangular ecliptic coordinates for one date; the
// origin is the Earth, the Sun's latitude is taken as zero.
struct lugar_sol {
  double radio_vector = 0;  // AU
  double x_ecliptica = 0;   // AU
  double y_ecliptica = 0;   // AU
};

// The Sun's place for a Julian day, by Newcomb's mean elements.
lugar_sol coordenadas_del_sol(double dia_juliano);

}  // namespace astro
