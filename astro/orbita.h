// The comet's place in its orbit: true anomaly and radius vector.
#pragma once

namespace astro {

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

// The factors of the two methods that depend on q and e alone, computed once
// per orbit by `preparar_orbita`. A group whose computation would stop with a
// run-time error is left unprepared (`..._listos` false) and computed at each
// use instead, so that the error comes where and when the solver first needs
// it, as without the preparation.
struct orbita_preparada {
  double q = 0;  // perihelion distance, AU
  double e = 0;  // eccentricity
  // Near-parabolic method: 3 g k (radians per day), A, h, and sqrt(2 q^3).
  bool casi_parabolicos_listos = false;
  double tres_g_k = 0, a = 0, h = 0, raiz_2q3 = 0;
  // Elliptic method: the semi-major axis (AU) and its power -1.5, then
  // sqrt((1 + e) / (1 - e)).
  bool semieje_listo = false;
  double semieje = 0, semieje_a_menos_1_5 = 0;
  bool razon_lista = false;
  double raiz_razon = 0;
};

// The factors of the orbit of perihelion distance q (AU) and eccentricity e.
// Never stops the program.
orbita_preparada preparar_orbita(double q, double e);

// The eccentric anomaly E (radians, in [0, pi_calculo]) of Kepler's equation
// M = E - e sin E by 23 halvings of a step from pi_calculo / 4, E starting at
// pi_calculo / 2: each step moves E by the step toward M by the sign of
// M - (E - e sin E), not at all where that is 0.
//   m: mean anomaly reduced to [0, pi_calculo], radians; e: eccentricity,
//   0 <= e < 1.
// Notes:
//  1. The same bits as the steps taken with std::sin(E) at each: the first
//     11 sines come from a table of every path, the later ones are carried by
//     rotation through each step's angle, and std::sin is taken where the
//     carried sine leaves the sign in doubt.
double anomalia_excentrica(double m, double e);

// x^2 to x^7 of the near-parabolic series in p[2] to p[7], the bits of
// std::pow(x, n) each: a plain product of x's differs from them in about 1
// case in 1,200, std::pow not being correctly rounded in every case. They are
// made by products carried with their rounding errors, and taken from
// std::pow where such a product cannot tell pow's bits.
void potencias_enteras(double x, double (&p)[8]);

// The place t days from perihelion (negative before it) of an orbit of
// perihelion distance q (AU) and eccentricity e. Orbits with e above the
// single-precision 0.95 go first to the near-parabolic method, the others and
// the near-parabolic cases outside its series to the bisection of Kepler's
// equation. Throws `fuera_de_limite` when neither can solve it.
posicion_orbital posicion_en_orbita(double t, double q, double e);
// The same for a prepared orbit: the same bits, the same errors.
posicion_orbital posicion_en_orbita(double t, const orbita_preparada& orbita);

}  // namespace astro
