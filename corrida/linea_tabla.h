// The listing condition of one computed date and the eight values of its
// table line.
#pragma once

#include <array>

#include "astro/geocentrico.h"
#include "astro/observacion.h"
#include "corrida/dialogo.h"
#include "astro/calendario.h"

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
