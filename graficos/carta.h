// The finder chart of one comet: its track among the stars.
//
// The chart (`svg.cielo`) projects the sky about the track's centre,
// gnomonic (stereographic for a track too long for it), north up and east
// to the left as the sky is seen (to the right with `espejo`, as a star
// diagonal shows it), the field fitted to the track and at least
// `campo_minimo_grados` high. It draws the stars to magnitude 10 on a field
// of 12 degrees or less (brighter on a wider one) with a key of their dots,
// the galaxies, clusters and nebulae, the bright stars' names, the
// constellation figures, boundaries and names, the Milky Way on wide
// fields, the ecliptic, a grid of right ascension and declination with its
// labels, a scale bar, the track (broken where the run's dates are missing)
// with a mark for every listed line and labelled dates, an arrow along the
// tail (the position angle away from the Sun) at the brightest date and
// the eyepiece fields asked for around it. A placement pass keeps any two
// texts apart and off the stars, objects, marks and track.
//
// For scripts: `svg.cielo` carries data-ar (hours) and data-dec (degrees) of
// the projection's centre, data-proyeccion ("gnomonica", "estereografica"),
// data-escala (pixels per unit of the tangent plane), data-x and data-y (the
// centre's pixel) and data-espejo ("0", "1"); each star is a circle of class
// "estrella" with data-ar (hours), data-dec (degrees) and data-mag; each
// deep-sky object a group of class "dso" with data-ar, data-dec, data-nombre
// ("M 31") and data-tipo; each stretch of the track a polyline of class
// "camino"; each mark a circle of class "marca" whose <title> gives the date
// (AAAA-MM-DD), the place and the magnitude; each eyepiece field a circle of
// class "campo" with data-minutos.
#pragma once

#include <string>
#include <vector>

#include "graficos/registro.h"

namespace graficos {

inline constexpr double campo_minimo_grados = 5;

struct opciones_carta {
  bool espejo = false;
  std::string identificador;  // unique in the page: names the chart's clip path
  std::vector<double> campos_minutos = {};  // eyepiece fields' diameters, minutes of arc
};

// Appends the comet's finder chart, an <svg> element that stands alone too
// (its own namespace, fonts and colours).
void agregar_carta(std::string& s, const cometa_registro& c, const opciones_carta& o);

}  // namespace graficos
