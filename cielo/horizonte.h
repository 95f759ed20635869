// From a body's geocentric place to its altitude and azimuth at the site.
#pragma once

#include <string_view>

#include "astro/sol.h"
#include "cielo/lugar_de_fecha.h"
#include "cielo/sitio.h"
#include "cielo/vectores.h"

namespace cielo {

// What the sky needs of one instant at one site, shared by every body.
struct instante_del_cielo {
  double dia_juliano_ut = 0;
  double dia_juliano_tt = 0;
  matriz3 precesion_nutacion{};           // J2000 to the true equator and equinox of date
  double tiempo_sidereo = 0;              // local apparent sidereal time, radians
  movimiento_tierra tierra;               // the Earth's place, for the comets, and its motion
  vector3 velocidad_de_fecha;             // tierra.velocidad, equatorial of date
  vector3 tierra_de_fecha;                // tierra.posicion, equatorial of date, for the deflection
  const tabla_tierra* tierras = nullptr;  // the run's Earth, when it has one (must outlive this)
  vector3 observador;  // the site, AU, equatorial of date, from the Earth's centre
  // Unit vectors of the site's zenith, north and east, equatorial of date.
  vector3 cenit, norte, este;
  double longitud = 0;  // the site's, degrees
  coordenadas_geocentricas_sitio sitio_geocentrico;
  double seno_latitud = 0, coseno_latitud = 0;  // geodetic latitude
  astro::lugar_sol sol;                         // the program's Sun at the TT instant
};

// The instant `dia_juliano_ut` (UTC) at site `s`: TT by
// `tt_menos_utc_segundos`, the precession and nutation to the date, the
// apparent sidereal time, the Earth (from `tierras` when given, kept for the
// instants made from this one), the site's vector, the Sun.
instante_del_cielo instante_en(double dia_juliano_ut, const sitio& s,
                               const tabla_tierra* tierras = nullptr);

// The instant `dia_juliano_ut` within a day of an instant `referencia` made
// by `instante_en`: its precession and nutation (which move by some 0.2
// arcsecond a day) and the Earth's motion (0.35 arcsecond of aberration a
// day) are kept, the sidereal time goes on at `vueltas_por_dia_ut` from the
// reference's, and the Sun is not computed; only the Earth's turn is new.
instante_del_cielo instante_cercano(double dia_juliano_ut, const instante_del_cielo& referencia);

// The same with the program's Sun computed for the instant.
instante_del_cielo instante_con_sol(double dia_juliano_ut, const instante_del_cielo& referencia);

// The same with the Earth (its place and motion, from the reference's table
// when it has one) and the program's Sun computed for the instant, as a
// comet's place needs them.
instante_del_cielo instante_con_tierra(double dia_juliano_ut, const instante_del_cielo& referencia);

struct lugar_horizontal {
  double altura = 0;  // geometric (no refraction), degrees
  double azimut = 0;  // degrees from north through east, [0, 360)
};

// The topocentric vector (AU), referred to the true equator and equinox of
// date, of a body whose geocentric place, referred to the mean equator and
// equinox of J2000, is the vector `geocentrico_j2000` (AU): its apparent
// place of date as seen from the site. The parallax is the exact
// difference of the body's and the site's vectors; the Sun's deflection of
// the light (the body taken at that vector from the Earth) and the annual
// aberration turn the result.
vector3 topocentrico_de_fecha(const vector3& geocentrico_j2000, const instante_del_cielo& i);

// The topocentric altitude and azimuth of that apparent place.
lugar_horizontal horizontal_de(const vector3& geocentrico_j2000, const instante_del_cielo& i);

// The topocentric geometric altitude (degrees) of a body whose apparent
// place seen from the Earth's centre, in J2000 axes (the Sun's deflection
// and the aberration applied there), is the vector `aparente_j2000` (AU):
// the site's parallax by the exact difference of the vectors of date. The
// aberration and the deflection seen from the site differ from these by
// their product with the parallax, under 0.001" / delta (AU).
double altura_de_aparente(const vector3& aparente_j2000, const instante_del_cielo& i);

// The altitude and azimuth of a topocentric vector of date.
lugar_horizontal horizontal_de_fecha(const vector3& topocentrico, const instante_del_cielo& i);

// Right ascension (hours, [0, 24)) and declination (degrees) of a vector.
struct lugar_ecuatorial {
  double ascension_recta_h = 0;
  double declinacion_g = 0;
};
lugar_ecuatorial ecuatorial_de(const vector3& v);

// Standard refraction for a geometric altitude (degrees), in degrees, by
// Saemundsson's formula (Meeus 16.4) at 1010 hPa and 10 C; below -1 degree
// the value at -1 degree.
double refraccion_estandar(double altura);

// The 8-point compass name of an azimuth: N, NE, E, SE, S, SO, O, NO.
std::string_view rumbo(double azimut);

}  // namespace cielo
