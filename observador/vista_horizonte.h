// The sky above the horizon at one instant from the site, as an SVG that
// stands alone (visibilidad --horizonte).
//
// The view projects the sky stereographically from the zenith (the centre)
// down to the horizon (the circle), north up, east to the left and west to
// the right, as the sky is seen lying on one's back with one's head to the
// south, or as a planisphere held overhead. It draws the horizon with the
// eight points of the compass, circles of altitude every 10 degrees (every
// 30 stronger, labelled), the constellation figures and names (every
// constellation with a point of its figure higher than 10 degrees) and the
// stars to magnitude estrellas_horizonte with the brightest ones' names,
// the planets, the Moon with its phase (the lit part turned to the Sun) and
// the comet (class "marca"), on the colour of the sky for the Sun's
// altitude; a comet or Moon below the horizon is said so in the legend, and
// the Moon's lit fraction.
//
// For scripts: the root <svg> has class "horizonte", data-x and data-y (the
// zenith's pixel), data-radio (the horizon's radius, pixels) and
// data-altura-sol (degrees); the comet's mark, the Moon ("luna") and each
// star ("estrella") carry data-altura and data-azimut (degrees, the
// azimuth from north through east); the Moon's lit part is a path of class
// "luna-fase" with data-iluminada (the fraction of the disc); each planet a
// circle of class "planeta" with data-ar (hours), data-dec (degrees,
// astrometric J2000), data-nombre, data-altura and data-azimut; each
// constellation's name a text of class "constelacion" with
// data-abreviatura, each star's name one of class "estrella-nombre"; each
// point of the compass is a text of class "cardinal" with data-azimut. The
// root's width is the window's (width="100%"), its viewBox the drawing's.
#pragma once

#include <optional>
#include <string>

#include "cielo/horizonte.h"

namespace observador {

inline constexpr double estrellas_horizonte = 5;  // magnitude limit of the view's stars

struct datos_horizonte {
  std::string titulo;                                   // UTF-8: the site and the instant
  const cielo::instante_del_cielo* instante = nullptr;  // the stars' frame of date
  double altura_sol = 0;                                // degrees
  std::string cometa;                                   // the comet's name, UTF-8
  cielo::lugar_horizontal lugar_cometa;
  double magnitud_cometa = 99;
  cielo::lugar_horizontal lugar_luna;
  double luna_iluminada = 0;          // fraction of the disc
  cielo::lugar_horizontal lugar_sol;  // toward which the Moon's lit part turns
};

inline constexpr double constelaciones_nombradas_desde_grados = 10;  // a figure's altitude

// The name of the sky's light for the Sun's altitude (degrees): "día",
// "crepúsculo civil", "crepúsculo náutico", "crepúsculo astronómico" or
// "noche cerrada"; and its colour.
const char* luz_del_cielo(double altura_sol);
const char* color_del_cielo(double altura_sol);

// The whole <svg> document.
std::string vista_horizonte(const datos_horizonte& d);

}  // namespace observador
