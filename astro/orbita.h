// The comet's place in its orbit: true anomaly and radius vector.
#pragma once

// The solver's one outcome besides a place: neither method can solve the
// orbit at that time (a hyperbola or near-parabola far from perihelion).
struct fuera_de_limite {};

struct posicion_orbital {
  double v = 0;  // true anomaly, radians, 0 <= v < 2 pi
  double r = 0;  // radius vector, AU
};

// The eccentricity the solver is given for an orbit's eccentricity `e`: a
// parabola (exactly 1) is computed as the ellipse of eccentricity 0.999999 in
// single precision, widened (.9999989867210388); any other value, however
// close to 1, as it stands.
double excentricidad_de_calculo(double e);

// The place t days from perihelion (negative before it) of an orbit of
// perihelion distance q (AU) and eccentricity e. Orbits with e above the
// single-precision 0.95 go first to the near-parabolic method, the others and
// the near-parabolic cases outside its series to the bisection of Kepler's
// equation. Throws `fuera_de_limite` when neither can solve it.
posicion_orbital posicion_en_orbita(double t, double q, double e);
