// The lines a finder chart draws on its field: the lines of the sky
// (figures, boundaries, the ecliptic) as the visible pieces of their
// projections, and the grid of right ascension and declination with the
// places where its lines meet the frame.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "dibujo/cielo_datos.h"
#include "dibujo/proyeccion.h"
#include "dibujo/texto.h"

namespace dibujo {

// Appends to a path's data the visible pieces of a line through `puntos`,
// densified every `paso` degrees along the great circle (`circulo_maximo`)
// or straight in right ascension and declination: a piece is kept when both
// its ends project and it meets the frame. A step whose two ends lie farther
// from the centre than the field's `radio` and the step's length is not
// densified.
void agregar_tramos(std::string& d, const proyeccion& p, const std::vector<lugar_cielo>& puntos,
                    bool circulo_maximo, double paso, double radio);
// The same with the points' directions (direccion_de) given.
void agregar_tramos(std::string& d, const proyeccion& p, const std::vector<lugar_cielo>& puntos,
                    const std::vector<cielo::vector3>& direcciones, bool circulo_maximo,
                    double paso, double radio);

// A path of class `clase` with `atributos` and the data `d`; nothing for
// empty data.
void agregar_camino(std::string& s, const char* clase, const char* atributos, const std::string& d);

// The step of a line drawn straight on the plane between its points: a great
// circle in the gnomonic projection, and a meridian in either (a few points
// all the same, so that no piece is lost where an end would not project).
double paso_recto(const proyeccion& p, double radio);

// The lines that come within `radio` of the centre, as one path.
void agregar_lineas(std::string& s, const proyeccion& p, const std::vector<linea_cielo>& lineas,
                    double radio, bool circulo_maximo, const char* clase, const char* atributos);

// The ecliptic of 2000.0, every 2 degrees of longitude (densified where drawn).
std::vector<lugar_cielo> ecliptica();

// The same as a line of the sky, its directions made, once a process.
const linea_cielo& linea_ecliptica();

// The first of `pasos` that gives at most `lineas` lines over `tramo`.
double paso_para(double tramo, std::initializer_list<double> pasos, double lineas);

struct reja {
  double paso_dec = 1, paso_ar_minutos = 60;
  std::vector<double> decs, ars;  // the grid lines, degrees
};

// The grid of a field of `radio` degrees: parallels every paso_dec degrees
// (at most some 7 over the frame's height) and meridians every
// paso_ar_minutos minutes of time (at most some 12 over the right ascension
// the field spans at its declination farthest from the equator, the whole
// 24 hours when it holds a pole).
reja reja_de(const proyeccion& p, double radio);

// The meridian `ar` (degrees) across the field's span of declination.
std::vector<lugar_cielo> meridiano(double ar, const proyeccion& p, double radio);

// The parallel `dec` (degrees) across the right ascension the field spans
// there (the whole circle when the grid's meridians go all round), through
// nine places to densify.
std::vector<lugar_cielo> paralelo(double dec, const proyeccion& p, double radio, const reja& r);

// "19h", "19h30m".
std::string texto_horas(double minutos_de_tiempo);

// "+44°", "-5°", "0°".
std::string texto_grados(double g);

// Where the projected line through `v` first crosses the edge y = borde (or
// x = borde when `vertical`) more than 8 px from the frame's corners.
bool cruce_con_borde(const proyeccion& p, const std::vector<lugar_cielo>& v, bool vertical,
                     double borde, double paso, punto& donde);

// A line through `v` densified straight in right ascension and declination
// every `paso` degrees, and projected: each place's pixel, and whether it
// projects.
struct linea_en_plano {
  std::vector<punto> puntos;
  std::vector<char> ok;
};
linea_en_plano linea_proyectada(const proyeccion& p, const std::vector<lugar_cielo>& v,
                                double paso);

// cruce_con_borde of a line densified and projected once, for each edge.
bool cruce_con_borde(const linea_en_plano& l, bool vertical, double borde, punto& donde);

}  // namespace dibujo
