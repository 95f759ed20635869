// Time scales and the Earth's rotation: Delta T, TT from UT, sidereal time.
#pragma once

// Delta T = TT - UT in seconds for a Julian day (UT), by the polynomial
// expressions of Espenak and Meeus (NASA, 2006) from 1600 to 2150, and their
// long-term parabola -20 + 32 u^2 (u in centuries from 1820) outside it.
//
// 1. Fitted to the observed Delta T up to 2005 (some 6 s off in the 2020s:
//    75.7 s for 2027 against some 69 s measured); an error of
//    seconds moves a comet or the Sun by a negligible amount. Before 1600
//    and after 2150 the parabola is uncertain by minutes or more.
double delta_t_segundos(double dia_juliano_ut);

// The Julian day in TT of a Julian day in UT.
double dia_juliano_tt(double dia_juliano_ut);

// Greenwich mean sidereal time, degrees in [0, 360), at a Julian day in UT
// (IAU 1982; Meeus, Astronomical Algorithms, 12.4). UTC is taken as UT1,
// within 0.9 s.
double tiempo_sidereo_greenwich(double dia_juliano_ut);
