// The Sun's place, referred to the ecliptic and equinox of 2000.0.
#pragma once

// The Sun's distance and rectangular ecliptic coordinates for one date; the
// origin is the Earth, the Sun's latitude is taken as zero.
struct lugar_sol {
  double radio_vector = 0;  // AU
  double x_ecliptica = 0;   // AU
  double y_ecliptica = 0;   // AU
};

// The obliquity of the ecliptic used for 2000.0, degrees:
// 23.452294 - 0.0130125 (single) * T at T = 1.
inline constexpr double oblicuidad_2000 = 23.439281500451504;

// The Sun's place for a Julian day, by Newcomb's mean elements.
lugar_sol coordenadas_del_sol(double dia_juliano);
