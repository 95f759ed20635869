// From a body's geocentric place to its altitude and azimuth at the site.
#pragma once

#include <string_view>

#include "astro/sol.h"
#include "observador/sitio.h"
#include "observador/vectores.h"

// What the sky needs of one instant at one site, shared by every body.
struct instante_del_cielo {
  double dia_juliano_ut = 0;
  double dia_juliano_tt = 0;
  matriz3 precesion{};        // J2000 to the mean equinox of date
  double tiempo_sidereo = 0;  // local mean sidereal time, radians
  vector3 observador;         // the site, AU, equatorial of date, from the Earth's centre
  // Unit vectors of the site's zenith, north and east, equatorial of date.
  vector3 cenit, norte, este;
  double longitud = 0;                  // the site's, degrees
  coordenadas_geocentricas_sitio sitio_geocentrico;
  double seno_latitud = 0, coseno_latitud = 0;  // geodetic latitude
  lugar_sol sol;              // the program's Sun at the TT instant
};

// The instant `dia_juliano_ut` (UT) at site `s`: TT by `delta_t_segundos`,
// the precession to the date, the sidereal time, the site's vector, the Sun.
instante_del_cielo instante_en(double dia_juliano_ut, const sitio& s);

// The instant `dia_juliano_ut` within a night whose instant `referencia` was
// made by `instante_en`: its precession is kept (it moves by 0.14 arcsecond
// a day) and the Sun is not computed; only the Earth's turn is new.
instante_del_cielo instante_cercano(double dia_juliano_ut, const instante_del_cielo& referencia);

struct lugar_horizontal {
  double altura = 0;  // geometric (no refraction), degrees
  double azimut = 0;  // degrees from north through east, [0, 360)
};

// The topocentric altitude and azimuth of a body whose geocentric place,
// referred to the mean equator and equinox of J2000, is the vector
// `geocentrico_j2000` (AU). The parallax is the exact difference of the
// body's and the site's vectors.
lugar_horizontal horizontal_de(const vector3& geocentrico_j2000, const instante_del_cielo& i);

// Standard refraction for a geometric altitude (degrees), in degrees, by
// Saemundsson's formula (Meeus 16.4) at 1010 hPa and 10 C; below -1 degree
// the value at -1 degree.
double refraccion_estandar(double altura);

// The 8-point compass name of an azimuth: N, NE, E, SE, S, SO, O, NO.
std::string_view rumbo(double azimut);
