// A body's rising, upper culmination and setting in a day at the site.
#pragma once

#include <functional>

#include "cielo/horizonte.h"

namespace cielo {

// A body rises or sets when its topocentric geometric altitude crosses
// -0 34' (the refraction at the horizon), degrees.
inline constexpr double horizonte_salida = -34.0 / 60;

enum class clase_de_paso {
  sale_y_se_pone,  // it crosses the horizon
  siempre_arriba,  // above the horizon the whole turn
  nunca_sale,      // below it the whole turn
};

struct paso_diario {
  clase_de_paso clase = clase_de_paso::sale_y_se_pone;
  double transito = 0;  // Julian day, UT: the upper culmination
  double salida = 0;    // the rising before it (sale_y_se_pone only)
  double puesta = 0;    // the setting after it (sale_y_se_pone only)
};

// The body's geocentric vector, equatorial J2000 (AU), at a Julian day (UT).
using lugar_en_el_tiempo = std::function<vector3(double dia_juliano_ut)>;

// The day's pass of the body whose place `lugar` gives, at the site of
// `referencia` (an instant of that day by `instante_en`), in the span from
// the Julian day `desde` (UT, local noon) to one day later.
//
// 1. The transit is the first instant of the span at which the body's
//    topocentric hour angle of date is zero, by two steps of the hour
//    angle at the Earth's turning rate from the first guess (each step
//    leaves the error times the body's rate over the Earth's, 1/36 at 10
//    degrees a day: within a second); it may fall up to a turn's excess
//    (3.9 minutes) after the span when none falls in it.
// 2. The declination at the transit decides the class: when the hour angle
//    of the horizon has no value, the body is always above or never rises.
//    Otherwise the rising and the setting are refined by two steps each
//    from the hour angle of the horizon at the transit, outside the span if
//    so they fall.
// 3. `lugar` is called seven times; it may throw, and its exception leaves
//    this function.
paso_diario paso_del_dia(const lugar_en_el_tiempo& lugar, const instante_del_cielo& referencia,
                         double desde);

}  // namespace cielo
