// The season's page: one calendar a comet, self-contained HTML with inline
// SVG and style.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "observador/temporada.h"
#include "observador/ventanas.h"

namespace observador {

// What the page says of the run beside the calendars.
struct datos_de_pagina {
  double altura_minima = altura_minima_por_omision;  // degrees
  double crepusculo = crepusculo_por_omision;        // degrees
  bool luna_abajo = false;
  std::string lugar;  // the site as the user gave it: a name, or coordinates
};

// The page of `t`, or nothing when it would pass `bytes_maximos`: it stops
// growing there, so neither the memory nor the disk takes more.
//
// 1. Each calendar has the nights across (a date label every week or few
//    weeks, as the width allows) and the hours of the night down, in the
//    clock of `t` (UTC or the zone's civil time); its cells' runs carry their first and last
//    instants (Julian days, UT) as data-desde and data-hasta. The night's and the Moon's runs, the
//    same for every comet, are drawn once (the group "cielo", before the first calendar) and used
//    by each under its own.
// 2. The width follows the window (viewBox); the colours follow the
//    reader's light or dark scheme.
std::optional<std::string> pagina_de_temporada(const temporada& t, const datos_de_pagina& d,
                                               std::size_t bytes_maximos);

}  // namespace observador
