// The 88 constellations of the International Astronomical Union and the one
// a place of the sky lies in.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace astro {

// One constellation: the IAU's three-letter abbreviation, its Latin name and
// its Spanish name (UTF-8).
struct constelacion {
  std::string_view abreviatura;
  std::string_view latin;
  std::string_view espanol;
};

inline constexpr std::size_t numero_constelaciones = 88;

// The 88 constellations in the order of their abbreviations (as the IAU lists
// them, "And" to "Vul").
extern const std::array<constelacion, numero_constelaciones> constelaciones;

// The constellation whose abbreviation is `abreviatura` ("UMa"; the case is
// significant), or nullptr for none.
const constelacion* constelacion_por_abreviatura(std::string_view abreviatura);

// The constellation that contains a place referred to the mean equator and
// equinox of J2000.0.
// Given: ar_horas, the right ascension in hours [0, 24) (any value is
// reduced); dec_grados, the declination in degrees [-90, 90].
// Returns: the constellation, never null.
// Notes:
// 1. The boundaries are the IAU's of 1930, as Roman (1987, CDS VI/42) tabled
//    them for this search: the place is precessed to the equinox of B1875.0
//    and the table's rows are scanned in order, the first row whose span of
//    right ascension holds the place and whose lower declination lies below
//    it naming the constellation.
// 2. A place within a few arcseconds of a boundary may fall on either side,
//    as the precession to 1875 is the IAU 1976 model, not FK4's.
const constelacion& constelacion_de(double ar_horas, double dec_grados);

}  // namespace astro
