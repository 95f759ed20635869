// Calendar date and Julian day, with the switch from the Julian to the
// Gregorian calendar in October 1582.
#pragma once

#include "sesion/fecha.h"


// Julian day (days, a calendar day begins at x.5) of a calendar date.
double fecha_a_juliana(double año, double mes, double dia);

// Calendar date of a Julian day.
fecha_calendario juliana_a_fecha(double dia_juliano);
