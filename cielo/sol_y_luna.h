// The Sun and the Moon of a night at the site: sunset and sunrise, the
// astronomical twilight, the Moon's rising and setting and its phase.
#pragma once

#include <optional>
#include <string_view>

#include "cielo/noche.h"
#include "cielo/sitio.h"

namespace cielo {

// The Sun's centre at sunset and sunrise: 34' of refraction and 16' of
// semidiameter below the geometric horizon, as almanacs count them; degrees.
inline constexpr double horizonte_ocaso = -50.0 / 60;
// The Sun's centre at the ends of the astronomical twilight, degrees.
inline constexpr double crepusculo_astronomico = -18;
// The Moon's upper limb rises and sets at this topocentric geometric
// altitude (the refraction at the horizon), degrees.
inline constexpr double horizonte_limbo_luna = -34.0 / 60;
// The Moon's mean radius, km (IAU 2015).
inline constexpr double radio_luna_km = 1737.4;

// The Moon's phase as a Spanish almanac names it.
enum class fase_lunar {
  nueva,
  creciente,
  cuarto_creciente,
  gibosa_creciente,
  llena,
  gibosa_menguante,
  cuarto_menguante,
  menguante,
};

// "nueva", "cuarto creciente", ...
std::string_view nombre_de_fase(fase_lunar f);

struct sol_y_luna {
  noche sol;          // sunset to sunrise (the Sun's centre below `horizonte_ocaso`)
  noche astronomica;  // the Sun's centre below `crepusculo_astronomico`
  std::optional<double> luna_salida, luna_puesta;  // Julian days, UT
  bool luna_siempre_arriba = false;                // neither: above the horizon the whole day
  fase_lunar fase = fase_lunar::nueva;
};

// The Sun and the Moon of the night of the date whose 0 h UT is
// `dia_juliano_0h`, at site `s`.
//
// 1. The day runs from local mean noon of the date to the next, as for
//    `noche_de`; sunset and sunrise are that day's `noche_de` at
//    `horizonte_ocaso`, the astronomical night its `noche_de` at -18.
// 2. The Moon rises and sets when its upper limb (the centre's topocentric
//    geometric altitude plus its semidiameter from the site) crosses
//    `horizonte_limbo_luna`, each within a second: the rising and the
//    setting of that day nearest its middle (local midnight); none when
//    the Moon does not cross the horizon that way in the day.
// 3. The phase: the principal phase (nueva, cuartos, llena) whose instant,
//    the Moon's geocentric ecliptic longitude less the Sun's at 0, 90, 180
//    or 270 degrees, falls in the day; otherwise the intermediate phase of
//    that difference at local midnight.
sol_y_luna sol_y_luna_de(double dia_juliano_0h, const sitio& s);

}  // namespace cielo
