// Time scales and the Earth's rotation: TT from UTC, Delta T, sidereal time.
#pragma once

#include "cielo/vectores.h"

namespace cielo {

// Delta T = TT - UT in seconds for a Julian day (UT), by the polynomial
// expressions of Espenak and Meeus (NASA, 2006) from 1600 to 2150, and their
// long-term parabola -20 + 32 u^2 (u in centuries from 1820) outside it.
//
// 1. Fitted to the observed Delta T up to 2005 (some 6 s off in the 2020s:
//    75.7 s for 2027 against 69.184 s of TT - UTC); before 1600 and after
//    2150 the parabola is uncertain by minutes or more. It stands in for
//    TT - UTC only where UTC has no leap-second table (before 1960).
double delta_t_segundos(double dia_juliano_ut);

// TT - UTC in seconds at a Julian day in UTC.
//
// 1. From 1960 on: 32.184 s plus TAI - UTC from ERFA's leap-second table
//    (eraDat). After the table's last leap second its value holds (37 s
//    since 2017; the CGPM decided in 2022 to add none after 2035), so
//    every later year gives 69.184 s.
// 2. Before 1960, when UTC did not exist, the instant is taken as UT and
//    `delta_t_segundos` is returned.
double tt_menos_utc_segundos(double dia_juliano_utc);

// The Julian day in TT of a Julian day in UTC.
double dia_juliano_tt(double dia_juliano_utc);

// The Earth's turns per day of UT (IERS Conventions 2003: the rate of the
// Earth rotation angle, 1.00273781191135448); the apparent sidereal time
// follows it within 0.001 s a day.
inline constexpr double vueltas_por_dia_ut = 1.00273781191135448;

// Greenwich apparent sidereal time, degrees in [0, 360), at a Julian day in
// UT: the IAU 2006 Earth rotation angle and equation of the origins with the
// IAU 2000A nutation (ERFA's eraGst06a), consistent with
// `matriz_precesion_nutacion`. UTC is taken as UT1, within 0.9 s.
double tiempo_sidereo_aparente(double dia_juliano_ut);

// The same from the instant's TT and its precession-nutation matrix
// `precesion_nutacion` (`matriz_precesion_nutacion` of that TT), which it
// does not compute again (ERFA's eraGst06).
double tiempo_sidereo_aparente(double dia_juliano_ut, double dia_juliano_tt,
                               const matriz3& precesion_nutacion);

}  // namespace cielo
