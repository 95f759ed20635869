// The charts of one comet, each an inline SVG element.
//
// Every chart has the class that names it ("cielo", "luz", "distancias",
// "elongacion") and `data-lineas`, the comet's number of listed lines. Each
// drawn series is one polyline of class "traza". A long series is thinned to
// the points that change its drawing by more than a fraction of a pixel;
// the first and last points, the dated marks and the extremes are always
// drawn, at their exact places.
#pragma once

#include <string>

#include "graficos/registro.h"

// The path on the sky: right ascension increasing to the left, against
// declination, a grid in hours and degrees, dated marks, the first and last
// dates labelled. A track that crosses 0 h runs on without a jump.
void agregar_grafico_cielo(std::string& s, const cometa_registro& c);

// Magnitude against the date, brighter upward.
void agregar_grafico_magnitud(std::string& s, const cometa_registro& c);

// The Earth and Sun distances against the date.
void agregar_grafico_distancias(std::string& s, const cometa_registro& c);

// The elongation against the date.
void agregar_grafico_elongacion(std::string& s, const cometa_registro& c);
