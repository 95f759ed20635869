#include "astro/geocentrico.h"

#include <cmath>

#include "astro/angulos.h"
#include "astro/constantes.h"
#include "astro/orbita.h"
#include "sesion/aritmetica.h"

using namespace sesion;

namespace astro {

namespace {

// The comet's geocentric equatorial rectangular coordinates at Julian day t
// less the light time.
//   tiempo_luz: days. Returns x, y, z (AU); `r` receives the radius vector.
// Notes:
//  1. The z coordinate is held in single precision at each of its stages:
//     heliocentric ecliptic, geocentric ecliptic and geocentric equatorial.
//  2. The elements are used as given, referred to the ecliptic of 2000.0.
//  3. Kepler's equation keeps its path in `camino`, or starts from the path
//     kept there (posicion_en_orbita).
struct rectangulares {
  double x = 0, y = 0, z = 0;
};
rectangulares lugar_en_el_instante(double t, double tiempo_luz, const cometa_preparado& cometa,
                                   const lugar_sol& sol, camino_de_kepler& camino, double& r) {
  const elementos_cometa& elementos = *cometa.elementos;
  double dt = (t - elementos.dia_juliano_perihelio) - tiempo_luz;  // days from perihelion
  posicion_orbital orbita = posicion_en_orbita(dt, cometa.orbita, camino);
  r = orbita.r;
  double u = radianes_a_grados(orbita.v) + elementos.peri;  // argument of latitude, degrees
  cartesianas plano = polares_a_cartesianas(orbita.r, u);   // x towards the node
  cartesianas inclinado = polares_a_cartesianas(plano.y, cometa.inclinacion);
  float z = a_simple(inclinado.y);
  polares proyectado = cartesianas_a_polares(plano.x, inclinado.x);
  cartesianas helio = polares_a_cartesianas(proyectado.radio, proyectado.angulo + elementos.nodo);
  double xg = helio.x + sol.x_ecliptica;
  double yg = helio.y + sol.y_ecliptica;
  float zg = z;
  polares yz = cartesianas_a_polares(yg, double(zg));
  cartesianas ecuador = polares_a_cartesianas(yz.radio, yz.angulo + oblicuidad_2000);
  float zq = a_simple(ecuador.y);
  return {xg, ecuador.x, double(zq)};
}

// The place without its calendar date (lugar_geocentrico's notes).
posicion_geocentrica lugar_sin_fecha(double t, const cometa_preparado& cometa,
                                     const lugar_sol& sol);

}  // namespace

// The comet's geocentric place for one date, corrected for light time.
//   t: Julian day of the line; elementos: the comet's elements (angles in
//   degrees, q in AU, perihelion as a Julian day); sol: the Sun's place for t.
//   Returns the right ascension in decimal hours and the declination in
//   decimal degrees, Delta and r in AU at the instant the light left the
//   comet, and the calendar date of t.
// Notes:
//  1. The place is computed twice: at t, and at t less 0.005775 (single)
//     days per AU of the first Delta. The Sun is not moved for the second.
//  2. A small periodic correction is applied to the right ascension only; the
//     declination shown is uncorrected. No nutation, no aberration.
//  3. `fuera_de_limite` from the orbit solver passes through.
posicion_geocentrica lugar_geocentrico(double t, const cometa_preparado& cometa,
                                       const lugar_sol& sol) {
  posicion_geocentrica resultado = lugar_sin_fecha(t, cometa, sol);
  resultado.fecha = juliana_a_fecha(t);
  return resultado;
}

posicion_geocentrica lugar_geocentrico(double t, const cometa_preparado& cometa,
                                       const lugar_sol& sol, const fecha_calendario& fecha_de_t) {
  posicion_geocentrica resultado = lugar_sin_fecha(t, cometa, sol);
  resultado.fecha = fecha_de_t;
  return resultado;
}

namespace {

posicion_geocentrica lugar_sin_fecha(double t, const cometa_preparado& cometa,
                                     const lugar_sol& sol) {
  double tiempo_luz = 0;
  double r = 0;
  // The first place gives only its distance: its angles are not needed. The
  // second solves Kepler's equation from the first's path, a light time away.
  camino_de_kepler camino;
  rectangulares xyz = lugar_en_el_instante(t, tiempo_luz, cometa, sol, camino, r);
  tiempo_luz = tiempo_luz_por_ua * radio_de_cartesianas(xyz.x, xyz.y, xyz.z);  // days
  xyz = lugar_en_el_instante(t, tiempo_luz, cometa, sol, camino, r);
  const esfericas lugar = cartesianas_a_esfericas(xyz.x, xyz.y, xyz.z);

  double alfa = lugar.longitud;
  double delta_grados = lugar.latitud;
  const double k = grados_por_radian;
  const coseno_y_seno correccion = cos_y_sin((alfa + 168.75) / k);
  double delta1 = delta_grados - simple(0.0001) * correccion.coseno * std::sin(delta_grados / k);
  double alfa1 = alfa - dividir(simple(0.0001) * correccion.seno, std::cos(delta1 / k));
  double horas = alfa1 / 360 + 9;
  horas = (horas - std::floor(horas)) * 24;

  posicion_geocentrica resultado;
  resultado.ascension_recta = horas;
  resultado.declinacion = delta_grados;
  resultado.delta = lugar.radio;
  resultado.r = r;
  return resultado;
}

}  // namespace

posicion_geocentrica lugar_geocentrico(double t, const elementos_cometa& elementos,
                                       const lugar_sol& sol) {
  return lugar_geocentrico(t, preparar_cometa(elementos), sol);
}

// The orbit's factors and the inclination's quadrant, cosine and sine, as
// every place of the comet computes them.
cometa_preparado preparar_cometa(const elementos_cometa& elementos) {
  cometa_preparado c;
  c.elementos = &elementos;
  c.orbita = preparar_orbita(elementos.campo_q, elementos.campo_e);
  c.inclinacion = preparar_angulo(double(elementos.inclina));
  return c;
}

}  // namespace astro
