// The charts of one comet, each an inline SVG element.
//
// Every chart has the class that names it ("luz", "distancias",
// "elongacion"; the sky chart is in dibujo/carta.h) and `data-lineas`,
// the comet's number of listed lines. Each drawn series is a polyline of
// class "traza" per stretch of consecutive dates of the run (broken where
// the run's dates are missing), with data-serie its number from 0. A long
// series is thinned to the points that change its
// drawing by more than a fraction of a pixel; the first and last points and
// the extremes are always drawn, at their exact places.
#pragma once

#include <string>

#include "graficos/observadas.h"
#include "graficos/registro.h"

namespace graficos {

// Magnitude against the date, brighter upward; with `observada`
// (graficar --observaciones) also the observed values (circles of class
// "observada"), the upper limits (class "limite_observado") and the fitted law
// (polylines of class "ajuste"); with `dos_leyes` (the lines' magnitude is
// the MPC law's), the log's `magnitud_corrida` too, each series named.
void agregar_grafico_magnitud(std::string& s, const cometa_registro& c,
                              const graficos::luz_observada* observada = nullptr,
                              bool dos_leyes = false);

// The Earth and Sun distances against the date.
void agregar_grafico_distancias(std::string& s, const cometa_registro& c);

// The elongation against the date.
void agregar_grafico_elongacion(std::string& s, const cometa_registro& c);

}  // namespace graficos
