// The listing condition of one computed date.
#pragma once

#include "astro/observacion.h"
#include "catalogo/empaquetado.h"
#include "corrida/dialogo.h"

namespace corrida {

// Whether a date is listed: elongation above 15 degrees, magnitude below the
// limit, right ascension and declination strictly inside the sector. Every
// comparison is strict and made on the unrounded values (packed G.MM for the
// place and the sector limits).
bool pasa_filtro(const astro::observacion& obs, const catalogo::lugar_gm& lugar,
                 const parametros_corrida& parametros);

}  // namespace corrida
