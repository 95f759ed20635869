// One comet's elements read from the ten field files of the catalogue.
#pragma once

#include "astro/calendario.h"
#include "astro/elementos.h"
#include "catalogo/campos.h"

namespace catalogo {

// Reads the elements of comet `numero_cometa` from the ten field files in the
// run's order: the eccentricity is fixed before the magnitude is read (exactly
// 1 becomes the single-precision 0.999999), and the three perihelion-date files
// are read together into `fecha` and turned into the Julian day of perihelion.
// Each file is read at the first lookup of it in `leidos` (the run's: every
// file is read once per run), and taken from `leidos` after that, the
// folder's lock held shared while files are read (cerrojo.h): the ten files
// come from one catalogue, not half of one being replaced. False when
// "nombre.txt" holds no name for the comet.
bool leer_elementos(double numero_cometa, astro::elementos_cometa& cometa,
                    astro::fecha_calendario& fecha, campos_leidos& leidos);

}  // namespace catalogo
