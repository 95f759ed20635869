// Heliocentric conics: a comet's orbital elements and its state vectors (place
// and velocity), one from the other, for the ellipse, the parabola and the
// hyperbola alike, in full double precision.
#pragma once

#include <array>

#include "cielo/vectores.h"

namespace cielo {

// A place and a velocity: AU and AU/day, ecliptic and equinox J2000 (the
// frame of the MPC's elements) unless a routine says otherwise.
struct estado {
  vector3 r{};
  vector3 v{};
};

// Orbital elements of one conic, angles of the ecliptic and equinox J2000.
struct elementos_conica {
  double q = 0;     // perihelion distance, AU
  double e = 0;     // eccentricity (1 the parabola)
  double i = 0;     // inclination, degrees
  double nodo = 0;  // longitude of the ascending node, degrees
  double peri = 0;  // argument of perihelion, degrees
  double tp = 0;    // perihelion passage, Julian day (TT)
};

// The Sun's GM in AU^3/day^2 from Gauss's constant (k^2), the value the
// MPC's heliocentric elements are reckoned with.
double mu_sol();

// The Stumpff functions c0(x) ... c3(x): c0 = cos(sqrt x), c1 = sin(sqrt x) /
// sqrt x, c2 = (1 - c0) / x, c3 = (1 - c1) / x, continued through x = 0 and to
// x < 0 (cosh, sinh). Notes:
//  1. |x| < 1 by their series, else by the closed forms written without
//     cancellation, so each holds about 15 digits for every x.
std::array<double, 4> stumpff(double x);

// The state at `jd` (Julian day, TT) of the conic `c` about a centre of
// gravitational parameter `mu` (AU^3/day^2). Notes:
//  1. Kepler's equation in the universal variable from perihelion, solved by
//     Newton's method kept inside a bracket, so it converges for every e
//     (e within 1e-8 of 1 included) and every time; an ellipse's time is
//     first reduced to within half a period of the passage.
//  2. q must be above 0 and e at least 0.
estado estado_de_elementos(const elementos_conica& c, double jd, double mu);

// The same, Newton's method started from `variable`, the universal variable
// this function left for an instant near `jd` on the same conic (NaN:
// none), and `variable` set to jd's: the light time's passes take two or
// three steps each instead of a search from the bracket's end.
estado estado_de_elementos(const elementos_conica& c, double jd, double mu, double& variable);

// The osculating conic of the state `s` at `jd` about `mu`: the inverse of
// estado_de_elementos. Notes:
//  1. i in [0, 180], nodo and peri in [0, 360). For i = 0 the node is taken
//     as 0, for e = 0 the perihelion as the node.
//  2. The passage is the one nearest `jd` (for an ellipse, the last or next
//     within half a period), from the universal variable, so it holds its
//     digits as e goes through 1.
elementos_conica elementos_de_estado(const estado& s, double jd, double mu);

}  // namespace cielo
