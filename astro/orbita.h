// The comet's place in its orbit: true anomaly and radius vector.
#pragma once

#include <cstdint>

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

// The steps of one bisection of Kepler's equation, kept for a second
// solution of the same orbit at a nearby mean anomaly (the same comet a
// light time earlier).
constexpr int pasos_de_kepler = 23;            // the bisection's halvings
constexpr int pasos_de_kepler_tabulados = 11;  // those whose sines come from the table
struct camino_de_kepler {
  bool valido = false;  // a path is held
  double m = 0, e = 0;  // its reduced mean anomaly (radians) and eccentricity
  // |M - M1| of each step (radians; 0 where its sign was 0, within the
  // carried sine's bound where it took a fresh sine, and 0 after the last).
  double diferencia[pasos_de_kepler + 1];
  // The table's node after its last step taken: each earlier step's node is
  // a prefix of its bits.
  std::uint32_t nodo = 1;
  // Before each step past the table, and after the last: E (radians) and the
  // sine and cosine carried to it.
  double ee[pasos_de_kepler + 1];
  double seno[pasos_de_kepler], coseno[pasos_de_kepler];
};

// The same E as anomalia_excentrica(m, e), its path kept in `camino`.
double anomalia_excentrica(double m, double e, camino_de_kepler& camino);

// The same E as anomalia_excentrica(m, e), the steps whose sign `camino`
// shows to be the same for m taken from it.
//  1. A step decides by the sign of M - M1, M1 = E - e sin E computed from
//     the same E and sine while the path is the same. Where the kept path's
//     |M - M1| exceeds |m - camino.m| with room for the roundings, and the
//     bound at which the carried sine is checked, m gives that step the same
//     sign, so the same E, node and sine after it: the steps up to the first
//     one that is not so are taken from the path, the rest computed.
//  2. A path of another eccentricity, or none, is not used.
double anomalia_excentrica_cerca(double m, double e, const camino_de_kepler& camino);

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
// The same again, the bisection's path kept in `camino` when it holds none,
// or started from it when it holds one (anomalia_excentrica_cerca): the same
// bits, the same errors.
posicion_orbital posicion_en_orbita(double t, const orbita_preparada& orbita,
                                    camino_de_kepler& camino);

}  // namespace astro
