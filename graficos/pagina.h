// The web page of a run: one self-contained HTML file (inline SVG and an
// inline style, nothing fetched), also well-formed XML.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graficos/observadas.h"
#include "graficos/registro.h"

namespace graficos {

// What the page draws of a run.
struct opciones_pagina {
  // Per comet of the run: whether it was chosen (empty: every comet).
  std::vector<char> elegidos;
  // Comets whose brightest magnitude is fainter than this are left out.
  double limite_magnitud = 1e30;
  bool espejo = false;                 // the finder charts east to the right
  std::vector<double> campos_minutos;  // eyepiece fields on the finder charts, minutes of arc
  // graficar --observaciones: per comet of the run, what its light curve
  // draws beside the prediction (null: nothing).
  const std::vector<graficos::luz_observada>* observadas = nullptr;
  // Per comet of the run: its finder chart as `cartas_corrida` made it, for
  // the page to take instead of drawing it again (null: the page draws it).
  const std::vector<std::string>* cartas = nullptr;
  // The largest page made, bytes: past it the page is not made.
  std::size_t bytes_maximos = std::size_t(512) << 20;
};

// Whether comet `k` of the run is drawn: chosen, with listed lines, and
// bright enough.
bool se_dibuja(const corrida_registro& corrida, std::size_t k, const opciones_pagina& o);

// The page of run number `numero` (from 1) of the log named `nombre_registro`
// (UTF-8): a summary table of the comets drawn, brightest first (dates
// listed, brightest magnitude and its date, least Delta and its date), one
// sentence each for the comets without listed lines and those left out,
// then for each comet drawn its elements, its finder chart and its three
// charts against the date. A switch turns the page red for the night.
// Nothing when the page would pass `o.bytes_maximos`: it stops growing
// there, so neither the memory nor the disk takes more.
std::optional<std::string> pagina_corrida(const corrida_registro& corrida, std::size_t numero,
                                          std::string_view nombre_registro,
                                          const opciones_pagina& o = {});

// Per comet of the run, its finder chart (the SVG element, as the page holds
// it); empty for a comet not drawn.
std::vector<std::string> cartas_corrida(const corrida_registro& corrida, const opciones_pagina& o);

// The name of comet `k`'s finder chart as a file of its own: "cometa-7.svg"
// for the seventh comet of the run.
std::string nombre_de_carta(std::size_t k);

// A finder chart as a standalone SVG file: the XML declaration, then `carta`.
std::string archivo_de_carta(std::string_view carta);

}  // namespace graficos
