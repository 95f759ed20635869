// The astronomy's constants, each defined once, with its unit.
#pragma once

#include <numbers>

namespace astro {

// Many constants of the computation are single-precision numbers: the method
// was laid out with them held in single precision, and its results depend on
// the exact value the single holds. `simple(0.6)` is that value, the single
// nearest the decimal shown, widened to double (0.6000000238418579).
constexpr double simple(double decimal) { return static_cast<float>(decimal); }

// pi as the computation uses it everywhere: the angle routines, the Sun, the
// orbit solver and the conversion between degrees and radians.
inline constexpr double pi_calculo = 3.141592654;

// The full double-precision pi: only the orbit solver's limit at perihelion
// (a right angle) takes it.
inline constexpr double pi_completo = std::numbers::pi;

// Degrees per radian, 180 / pi_calculo, for the formulas that divide by it or
// multiply by it as one factor; and radians per degree, pi_calculo / 180.
inline constexpr double grados_por_radian = 180 / pi_calculo;
inline constexpr double radianes_por_grado = pi_calculo / 180;

// An angle in radians as degrees, multiplied by 180 before it is divided by
// pi_calculo, as the formulas that use it write it (the two orders round
// differently).
constexpr double radianes_a_grados(double radianes) { return radianes * 180 / pi_calculo; }

// Gauss's gravitational constant: radians per day, lengths in AU.
inline constexpr double k_gauss = 0.01720209895;

// The light time of one astronomical unit, days (single precision).
inline constexpr double tiempo_luz_por_ua = simple(0.005775);

// The obliquity of the ecliptic used for 2000.0, degrees:
// 23.452294 - 0.0130125 (single) * T at T = 1.
inline constexpr double oblicuidad_2000 = 23.439281500451504;

}  // namespace astro
