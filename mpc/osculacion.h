// importar_mpc --osculacion: the list's comets re-osculated to one date, their
// orbits carried there under the Sun and the planets.
#pragma once

#include <string>
#include <vector>

#include "astro/calendario.h"
#include "cielo/conicas.h"
#include "mpc/lista.h"

namespace mpc {

// The comet's conic as the list gives it: the angles and q, e as read, the
// perihelion date as the run turns it into a Julian day.
cielo::elementos_conica conica_de_cometa(const cometa_mpc& cometa);

// The Julian day (0 h TT) of the comet's epoch, or 0 when the list leaves it
// blank.
double epoca_de_cometa(const cometa_mpc& cometa);

// The day of --osculacion in the three forms it is used in.
struct dia_osculacion {
  astro::fecha_calendario fecha;  // the calendar day, whole
  double dia_juliano = 0;         // its Julian day, 0 h TT
  std::string texto;              // AAAAMMDD, as the list writes an epoch
};

// `fecha` (a whole day) in those forms.
dia_osculacion dia_osculacion_de(const astro::fecha_calendario& fecha);

// Every comet of `cometas` re-osculated to `dia`: q, e, the angles and the
// perihelion date replaced by the osculating ones at `dia`, in full double
// precision, the epoch by `dia.texto`; each comet's outcome in its
// `sin_osculacion`. Notes:
//  1. A comet whose epoch is blank, whose epoch or `dia` lies outside the
//     planets' theory (about 1000-3000), whose integration fails, or whose
//     carried elements do not come back as a valid orbit keeps the list's
//     elements and epoch, and `sin_osculacion` says why ("la lista no da su
//     \u00e9poca", ...). A valid orbit has finite values, q above 0, e at
//     least 0, i within [0, 180], a perihelion in the list's years 0-9999,
//     the same state at `dia` when turned into elements and back, and 1/a
//     within 1 AU^-1 of the list's (the planets change it by 0.3 at the
//     most).
//  2. A comet already at that epoch keeps the list's values unchanged.
//  3. The comets are spread over worker threads (EFEMERIDES_HILOS); the
//     planets are tabulated once for the whole span and shared.
//  4. Each value's text becomes the program's 16-digit text of the new value
//     (the inclination's value is its single-precision value widened, as the
//     list's reader keeps it).
void reoscular(std::vector<cometa_mpc>& cometas, const dia_osculacion& dia);

}  // namespace mpc
