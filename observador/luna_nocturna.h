// The Moon through one sampled night: its place between the night's nodes
// and the spans in which it is down.
#pragma once

#include <vector>

#include "cielo/busqueda.h"
#include "cielo/luna.h"
#include "observador/ventanas.h"

namespace observador {

// The Moon's geocentric vector (AU, J2000) in the night at the Julian day
// `t` (UT): the quadratic through the three nearest nodes of `m`, within 1"
// of eraMoon98's with nodes 3 hours apart.
cielo::vector3 luna_en_la_noche(const noche_muestreada& m, double t);

// The spans of the night in which the Moon is below `horizonte_luna`, in
// time order, each end within a second.
std::vector<cielo::tramo> luna_bajo_el_horizonte(const noche_muestreada& m);

}  // namespace observador
