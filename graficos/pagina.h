// The web page of a run: one self-contained HTML file (inline SVG and an
// inline style, nothing fetched), also well-formed XML.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "graficos/registro.h"

// The page of run number `numero` (from 1) of the log named `nombre_registro`
// (UTF-8): a summary table of every comet (dates listed, brightest magnitude
// and its date, least Delta and its date; a comet with no listed line is
// named and said to have none), then for each comet with listed lines its
// elements and its four charts.
std::string pagina_corrida(const corrida_registro& corrida, std::size_t numero,
                           std::string_view nombre_registro);
