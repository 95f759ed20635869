// visibilidad's drawings of the comet of --cometa at the hour of --hora in
// the first night: its finder chart (--carta, drawn by dibujo/carta.h, with
// its places every whole hour of UTC of the night while it is above the
// horizon as a short track, the eyepiece fields of --campo, mirrored with
// --espejo) and the sky above the horizon (--horizonte, vista_horizonte.h),
// in red on black with --rojo, each written through the one replace path.
#pragma once

#include <ostream>
#include <string>

#include "astro/elementos.h"
#include "catalogo/lectura_catalogo.h"
#include "observador/opciones.h"

namespace observador {

// The instant (Julian day, UT) of the clock's `minutos` of the day in the
// night of the date whose 0 h UT is `noche_0h`: a time before noon is the
// night's morning, on the next date. The clock is the zone's chosen last
// (`elegir_zona`) when `en_zona`, else UTC.
double instante_de_hora(double noche_0h, int minutos, bool en_zona);

// Writes the drawings `o` asks for of the comet `elegido` (its number, name
// and magnitude law), placed by the elements `cometa`, at the hour of the
// night whose 0 h UT is `noche_0h`. Returns 0 when they were written, 1 when
// the comet cannot be computed at the hour, 3 when the built-in sky or the
// star file is damaged or a file could not be written (an existing file
// then stays as it was, and no drawing is written when the star file fails).
int escribir_cartas(const opciones_visibilidad& o, const catalogo::cometa_con_ley& elegido,
                    const astro::elementos_cometa& cometa, double noche_0h, std::ostream& errores);

}  // namespace observador
