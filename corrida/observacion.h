// The observing quantities of one computed date, the listing condition and
// the eight values of its table line.
#pragma once

#include <array>

#include "astro/geocentrico.h"
#include "corrida/dialogo.h"
#include "astro/calendario.h"

// Elongation, phase angle and predicted magnitude of one date.
struct observacion {
  double elongacion = 0;          // angle Sun-Earth-comet, degrees, in (0, 180]
  double angulo_fase = 0;         // angle Sun-comet-Earth, degrees, in (0, 180]
  double magnitud_calculada = 0;  // magnitudes
};

// The angle, in degrees, whose cosine is `c`, by the arctangent of
// sqrt(1 - c^2) / c with 180 added to a result of zero or less.
//
// 1. c = 0 gives 90; c >= 1 gives 0 and so, by the +180 rule, 180; c <= -1
//    gives 180. These are the values the formula tends to; they stand in for
//    the quotient or square root that has no value there.
double angulo_por_coseno(double c);

// Elongation and phase angle from the Earth-Sun distance `radio_vector`, the
// Earth-comet distance `delta` and the Sun-comet distance `r` (all AU), and
// the magnitude H + 5 log10 delta + 10 log10 r with H = `magnitud`.
//
// 1. The logarithms stop the program with 5 "Illegal function call" for a
//    distance of zero or less; a zero `delta` or `r` in an angle's divisor
//    stops it with 11 or 6. Part of the geocentric place, neither can happen.
observacion cantidades_observacion(double radio_vector, double delta, double r, double magnitud);

// The date as year + month / 100 + day / 10000 (2027.0315 for 15 March 2027;
// the day's fraction adds further decimals).
double fecha_empaquetada(const fecha_calendario& fecha);

// The place as the table prints it and the sector compares it: the packed
// G.MM forms of the right ascension and of the declination.
struct lugar_gm {
  double ascension_recta = 0;  // hours, packed G.MM, in [0, 24)
  double declinacion = 0;      // degrees, signed packed G.MM
};

// The packed forms of a geocentric place. The declination is packed from its
// magnitude and then given its sign; 0 stays positive.
lugar_gm empaquetar_lugar(const posicion_geocentrica& lugar);

// Whether a date is listed: elongation above 15 degrees, magnitude below the
// limit, right ascension and declination strictly inside the sector. Every
// comparison is strict and made on the unrounded values (packed G.MM for the
// place and the sector limits).
bool pasa_filtro(const observacion& obs, const lugar_gm& lugar,
                 const parametros_corrida& parametros);

// The eight values of a table line, in the order of `plantilla_efemeride`:
// the packed date, then right ascension, declination, the two distances,
// elongation and phase angle cut by the floor to the decimals they show, then
// the magnitude unrounded (the template rounds it).
std::array<double, 8> valores_de_tabla(const fecha_calendario& fecha,
                                       const posicion_geocentrica& lugar, const lugar_gm& gm,
                                       const observacion& obs);
