// Angle reduction and plane and spherical coordinate conversions.
#pragma once

namespace astro {

struct cartesianas {
  double x = 0;
  double y = 0;
};

struct polares {
  double radio = 0;
  double angulo = 0;  // degrees, in (-90, 270)
};

struct esfericas {
  double longitud = 0;  // degrees, in (-90, 270)
  double latitud = 0;   // degrees, in (-90, 90)
  double radio = 0;
};

// An angle in degrees (any real) as radians in [0, 2 pi).
double reducir_angulo(double grados);

// x = radio cos(angulo), y = radio sin(angulo), angle in degrees, by quadrant.
cartesianas polares_a_cartesianas(double radio, double angulo);

// A fixed angle reduced once for `polares_a_cartesianas`: its quadrant and
// the cosine and sine of its part within the quadrant. `listo` is false for
// an angle that is not a finite number, which the conversion then takes as
// given (and stops with 6 "Overflow").
struct angulo_preparado {
  bool listo = false;
  double angulo = 0;  // degrees, as given
  double cuadrante = 0;
  double coseno = 0, seno = 0;
};
angulo_preparado preparar_angulo(double angulo);

// `polares_a_cartesianas` of a prepared angle: the same bits.
cartesianas polares_a_cartesianas(double radio, const angulo_preparado& angulo);

// The cosine and sine of x (radians) by one sincos, which gives the bits of
// std::cos and std::sin.
struct coseno_y_seno {
  double coseno = 0, seno = 0;
};
coseno_y_seno cos_y_sin(double x);

// Radius and angle (degrees, not reduced: in (-90, 270)) of (x, y).
polares cartesianas_a_polares(double x, double y);

// Longitude, latitude (degrees) and radius of (x, y, z).
esfericas cartesianas_a_esfericas(double x, double y, double z);

// The radius of `cartesianas_a_esfericas` alone, the same bits, with its
// checks (the same errors at the same steps) and without its angles.
double radio_de_cartesianas(double x, double y, double z);

// The packed G.MM form of v >= 0 (degrees or hours): whole units, then the
// minutes divided by 100 with their own decimals.
double grados_a_gm(double v);

}  // namespace astro
