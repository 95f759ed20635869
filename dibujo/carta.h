// The finder chart of one comet: its track among the stars, drawn for
// graficar (the run's dates) and for visibilidad (the hours of one night).
//
// The chart (`svg.cielo`) projects the sky about the track's centre,
// gnomonic (stereographic for a track too long for it), north up and east
// to the left as the sky is seen (to the right with `espejo`, as a star
// diagonal shows it), the field fitted to the track and at least
// `campo_minimo_grados` high. It draws the stars of the Tycho-2 catalogue
// to V 11 on a field 3 degrees high or less (brighter on a taller one, said
// in the legend), at the chart's date, with a key of their dots,
// the galaxies, clusters and nebulae, the bright stars' names, the
// constellation figures, boundaries and names, the Milky Way on wide
// fields, the ecliptic, a grid of right ascension and declination with its
// labels, a scale bar, the track (broken where the run's dates are missing)
// with a mark for every listed line and labelled dates, an arrow along the
// tail (the position angle away from the Sun) at the brightest date and
// the eyepiece fields asked for around it, the planets (each at the date of
// the track it comes nearest the comet, or at the chosen mark's instant),
// and arrows of north and east near the frame's top left corner;
// the legend gives the field's width and height. A placement pass keeps any two
// texts apart and off the stars, objects, marks and track. A chart about one
// chosen mark (`elegida`) is centred on it, its field `campo_grados` high,
// the arrow and the eyepiece fields there, and it may show the Moon.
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
// class "campo" with data-minutos; the chosen mark has the classes "marca
// elegida"; the Moon is a circle of class "luna" with data-ar and data-dec;
// each planet a circle of class "planeta" with data-ar (hours), data-dec
// (degrees, astrometric J2000) and data-nombre ("J\u00fapiter"); the arrows
// of north and east a path of class "rumbo". The root's width is the
// window's (width="100%"), its viewBox the drawing's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "astro/calendario.h"

namespace dibujo {

inline constexpr double campo_minimo_grados = 5;

// The widest eyepiece field a chart draws (--campo), minutes of arc: 10
// degrees, a little more than the widest binoculars' and finders' true
// fields. A field must be wider than 0 and narrower than this.
inline constexpr double campo_ocular_maximo_minutos = 600;

// One place of the comet on the chart.
struct marca_carta {
  astro::fecha_civil
      fecha;  // the date shown; its dia_juliano the mark's instant, days (0 h TT of a run's date)
  double ar_horas = 0, dec_grados = 0;  // J2000
  double magnitud = 0;                  // as the chart shows it
  std::string hora;  // the clock's time of a mark of one night ("22:00"); empty: a mark of a date
};

// The comet's track: its marks in order of time, and where the stretches of
// consecutive marks begin (0 first).
struct camino_carta {
  std::string nombre;  // UTF-8
  std::vector<marca_carta> marcas;
  std::vector<std::size_t> inicios_de_tramos = {0};
};

// The Moon on a chart about one night.
struct luna_carta {
  double ar_grados = 0, dec_grados = 0;  // J2000, as seen from the site
  double radio_grados = 0.26;            // its apparent radius
};

struct opciones_carta {
  bool espejo = false;
  std::string identificador;                // unique in the page: names the chart's clip path
  std::vector<double> campos_minutos = {};  // eyepiece fields' diameters, minutes of arc
  // The mark the chart is about (its index): the chart is centred on it, its
  // field campo_grados high; none: the field fitted to the track, at least
  // campo_minimo_grados high.
  std::optional<std::size_t> elegida = {};
  double campo_grados = 10;
  std::string hora_de_marcas = "Marcas a las 0 h TT de cada fecha";  // the legend's last line
  std::optional<luna_carta> luna = {};                               // drawn when in the field
};

// Appends the comet's finder chart, an <svg> element that stands alone too
// (its own namespace, fonts and colours). `c` has one mark at least.
void agregar_carta(std::string& s, const camino_carta& c, const opciones_carta& o);

}  // namespace dibujo
