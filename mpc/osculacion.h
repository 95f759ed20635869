// importar_mpc --osculacion: the list's comets re-osculated to one date, their
// orbits carried there under the Sun and the planets.
#pragma once

#include <string>
#include <vector>

#include "cielo/conicas.h"
#include "mpc/lista.h"

namespace mpc {

// The comet's conic as the list gives it: the angles and q, e as read, the
// perihelion date as the run turns it into a Julian day.
cielo::elementos_conica conica_de_cometa(const cometa_mpc& cometa);

// The Julian day (0 h TT) of the comet's epoch, or 0 when the list leaves it
// blank.
double epoca_de_cometa(const cometa_mpc& cometa);

// Every comet of `cometas` re-osculated to `fecha` (Julian day, 0 h TT, of
// the calendar day `fecha_texto`, AAAAMMDD): q, e, the angles and the
// perihelion date replaced by the osculating ones at `fecha`, in full double
// precision, the epoch by `fecha_texto`. Notes:
//  1. A comet whose epoch is blank, whose epoch or `fecha` lies outside the
//     planets' theory (about 1000-3000), whose integration fails, or whose
//     carried elements do not come back as a valid orbit keeps the list's
//     elements and epoch (`motivo_sin_osculacion` says why). A valid orbit
//     has finite values, q above 0, e at least 0, i within [0, 180], a
//     perihelion in the list's years 0-9999, the same state at `fecha` when
//     turned into elements and back, and 1/a within 1 AU^-1 of the list's
//     (the planets change it by 0.3 at the most).
//  2. A comet already at that epoch keeps the list's values unchanged.
//  3. The comets are spread over worker threads (EFEMERIDES_HILOS); the
//     planets are tabulated once for the whole span and shared.
//  4. Each value's text becomes the program's 16-digit text of the new value
//     (the inclination's value is its single-precision value widened, as the
//     list's reader keeps it).
void reoscular(std::vector<cometa_mpc>& cometas, double fecha, const std::string& fecha_texto);

// Why `cometa`, after `reoscular` to `fecha` (`fecha_texto`), still holds
// the list's orbit ("la lista no da su época", ...), or empty when it
// osculates at `fecha`.
std::string motivo_sin_osculacion(const cometa_mpc& cometa, double fecha,
                                  const std::string& fecha_texto);

}  // namespace mpc
