// The ephemeris of one comet for an observer: a line every few minutes
// through the night (or the whole day), with where to point and what else
// stands in the sky.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "astro/magnitud.h"
#include "astro/observacion.h"
#include "catalogo/lectura_catalogo.h"
#include "cielo/noche.h"
#include "observador/detalles.h"
#include "observador/opciones.h"
#include "observador/reloj_tabla.h"
#include "sesion/tabla_csv.h"

namespace observador {

struct linea_efemeride {
  double utc = 0;                           // Julian day, UT
  cielo::lugar_horizontal horizontal;       // topocentric; the altitude refracted with --refraccion
  astro::posicion_geocentrica geocentrica;  // J2000, as the run computes it
  cielo::lugar_ecuatorial de_fecha;  // apparent, topocentric, true equator and equinox of date
  std::optional<double> masa_aire;   // none below the horizon
  astro::observacion cantidades;
  detalles_ventana d;
  double sol_altura = 0;          // the Sun's centre, geometric, degrees
  cielo::ritmo_ecuatorial ritmo;  // of `de_fecha`
};

// The Earth tabulated for `noches` nights from the one whose 0 h UT is
// `primera`: from the day before to two days after, the whole span any
// night, its day from local noon and its details reach at any longitude.
cielo::tabla_tierra tierra_de_las_noches(double primera, int noches);

// The ephemeris' step without --paso, minutes.
inline constexpr double paso_por_omision = 10;

// The relative air mass at the apparent altitude `altura_aparente`
// (degrees, >= 0): Pickering's (2002) formula 1 / sin(h + 244 / (165 +
// 47 h^1.1)), fitted to the real atmosphere down to the horizon, where it
// gives 38.7.
double masa_de_aire(double altura_aparente);

// The instants of the ephemeris in [desde, hasta] (Julian days, UT), or in
// [desde, hasta) with `sin_fin` (a day whose end is the next day's start):
// the whole multiples of `paso_minutos` minutes of UTC counted from 0 h.
std::vector<double> instantes_de_paso(double desde, double hasta, double paso_minutos,
                                      bool sin_fin = false);

// The reference instant of `dia_juliano_ut` for an ephemeris seen from the
// Earth's centre: `instante_en` with the site's vector zero (no parallax),
// kept by the instants made from it.
cielo::instante_del_cielo instante_geocentrico(double dia_juliano_ut,
                                               const cielo::tabla_tierra* tierras);

// The comet's line at the instant `t` of the day whose instant
// `referencia` was made by `instante_en`, its magnitude by the slope K =
// `pendiente`. Throws as `cometa_en`.
linea_efemeride linea_en(const astro::elementos_cometa& cometa,
                         const cielo::instante_del_cielo& referencia, double t, bool refraccion,
                         double pendiente = astro::pendiente_de_la_corrida);

// The ephemeris from a site, or from the Earth's centre (--lugar
// geocentro), which has no horizon: a column is in both, or in one alone.
enum class modo_efemeride { los_dos, desde_un_lugar, desde_el_centro };
template <class Columna>
struct columna_efemeride {
  Columna columna;
  modo_efemeride solo_en = modo_efemeride::los_dos;
};

// A column of the ephemeris' table after the time: its label, as wide as
// its cells, and how a line appends its cell, blank first.
struct columna_tabla_efemeride {
  std::string_view rotulo;  // " Altura"
  void (*agregar)(std::string& t, const linea_efemeride& l);
};

// The columns of the CSV and of the table, in order, from a site or from
// the Earth's centre (`geocentrica`), which leaves out those of the horizon:
// the altitude, the azimuth, the air mass, the Sun's and the Moon's
// altitudes.
const std::vector<sesion::columna_csv<linea_efemeride>>& columnas_csv_efemeride(bool geocentrica);
const std::vector<columna_tabla_efemeride>& columnas_tabla_efemeride(bool geocentrica);

// CSV and table of the ephemeris, from those columns.
std::string cabecera_csv_efemeride(bool geocentrica = false);
std::string linea_csv_efemeride(const linea_efemeride& l, bool geocentrica = false);
// The table's time column is `ancho_hora` characters wide.
std::string cabecera_tabla_efemeride(std::size_t ancho_hora, bool geocentrica = false);
std::string linea_tabla_efemeride(const linea_efemeride& l, const reloj_tabla& r,
                                  std::size_t ancho_hora, bool geocentrica = false);

// Writes the ephemeris of the comet `elegido` (its number, name and
// magnitude law) for `o.noches` nights from the one whose 0 h UT is
// `primera`, night k from the elements cometa[k] (or from cometa[0] every
// night when it holds one). Returns whether any line was written.
bool escribir_efemeride(const opciones_visibilidad& o, const catalogo::cometa_con_ley& elegido,
                        const std::vector<astro::elementos_cometa>& cometa, double primera,
                        std::ostream& salida, std::ostream& errores);

}  // namespace observador
