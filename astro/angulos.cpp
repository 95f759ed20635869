#include "astro/angulos.h"

#include <math.h>

#include <cmath>

#include "astro/constantes.h"
#include "sesion/aritmetica.h"

using namespace sesion;

namespace astro {

// An angle reduced to one turn.
//   grados: any angle, degrees. Returns radians in [0, 2 pi).
// Notes:
//  1. The fraction of a turn is taken twice: the second pass, on 9 plus the
//     fraction, turns a fraction that rounded up to exactly 1 (a tiny negative
//     angle) into 0 and leaves the others unchanged within rounding.
double reducir_angulo(double grados) {
  double vueltas = comprobar(grados) / 360;
  double f = vueltas - std::floor(vueltas);
  double nueve = 9 + f;  // rounded to a double before its fraction is taken
  double g = nueve - std::floor(nueve);
  return g * 2 * pi_calculo;
}

// Rectangular coordinates of a polar pair, by quadrant.
//   radio: any length; angulo: degrees, any real. Returns x = radio cos(angulo),
//   y = radio sin(angulo).
// Notes:
//  1. Sine and cosine are taken only of the angle within its quadrant, in
//     [0, 90) degrees; the quadrant sets which is x and which is y.
//  2. An angle whose reduction rounds to exactly 360 (a negative angle closer
//     to 0 than about 2e-14 degrees) is taken as 0.
cartesianas polares_a_cartesianas(double radio, double angulo) {
  return polares_a_cartesianas(radio, preparar_angulo(comprobar(angulo)));
}

// The quadrant rule's reduction of a fixed angle, once.
//   angulo: degrees. Returns its quadrant 1 to 4 and the cosine and sine of
//   the angle within it.
angulo_preparado preparar_angulo(double angulo) {
  angulo_preparado a;
  a.angulo = angulo;
  if (!std::isfinite(angulo)) return a;
  double vueltas = angulo / 360;
  double b = (vueltas - std::floor(vueltas)) * 360;
  if (b == 360) b = 0;
  a.cuadrante = std::floor(b / 90) + 1;
  double c = (b / 90 - std::floor(b / 90)) * 90;
  coseno_y_seno cs = cos_y_sin(c / grados_por_radian);
  a.coseno = cs.coseno;
  a.seno = cs.seno;
  a.listo = true;
  return a;
}

cartesianas polares_a_cartesianas(double radio, const angulo_preparado& angulo) {
  if (!angulo.listo) comprobar(angulo.angulo);
  double p = comprobar(radio * angulo.coseno);
  double s = comprobar(radio * angulo.seno);
  if (angulo.cuadrante > simple(3.99999)) return {s, -p};
  if (angulo.cuadrante > simple(2.99999)) return {-p, -s};
  if (angulo.cuadrante > simple(1.99999)) return {-s, p};
  return {p, s};
}

coseno_y_seno cos_y_sin(double x) {
  coseno_y_seno r;
  ::sincos(x, &r.seno, &r.coseno);
  return r;
}

// Radius and angle of a rectangular pair.
//   x, y: any lengths. Returns the radius and the angle in degrees.
// Notes:
//  1. The angle is not reduced: it lies in (-90, 270) degrees; 180 is added
//     only for x at or below -1e-8 (single), so a smaller negative x counts as
//     non-negative.
//  2. On the y axis (x exactly 0) the angle is 90 or -90 by the sign of y, and
//     0 at the origin.
polares cartesianas_a_polares(double x, double y) {
  double radio = raiz(std::fabs(x) * std::fabs(x) + std::fabs(y) * std::fabs(y));
  if (x == 0) return {radio, y > 0 ? 90.0 : (y < 0 ? -90.0 : 0.0)};
  double a = radianes_a_grados(std::atan(dividir(y, x)));
  if (x <= -simple(1e-8)) return {radio, 180 + a};
  return {radio, a};
}

// Longitude, latitude and radius of a rectangular triple.
//   x, y, z: any lengths. Returns the longitude in (-90, 270) degrees, the
//   latitude in (-90, 90) degrees and the radius.
esfericas cartesianas_a_esfericas(double x, double y, double z) {
  polares plano = cartesianas_a_polares(x, y);
  polares altura = cartesianas_a_polares(plano.radio, z);
  return {plano.angulo, altura.angulo, altura.radio};
}

namespace {

// The radius of `cartesianas_a_polares`, and its check of y / x, whose
// arctangent is left out.
double radio_de_polares(double x, double y) {
  double radio = raiz(std::fabs(x) * std::fabs(x) + std::fabs(y) * std::fabs(y));
  if (x != 0) dividir(y, x);  // may stop the program, as the angle's quotient does
  return radio;
}

}  // namespace

double radio_de_cartesianas(double x, double y, double z) {
  return radio_de_polares(radio_de_polares(x, y), z);
}

// The packed G.MM form of a value.
//   v: degrees or hours, v >= 0. Returns whole units plus minutes / 100, the
//   minutes keeping their decimals.
// Notes:
//  1. The minutes come from the single-precision 0.6, so 12.5 gives a little
//     above 12.30. Callers attach the sign of a negative value afterwards.
double grados_a_gm(double v) {
  double entero = std::floor(v);
  return entero + (v - entero) * simple(0.6);
}

}  // namespace astro
