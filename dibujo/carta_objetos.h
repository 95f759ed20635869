// The stars, galaxies, clusters and nebulae of a finder chart: those inside
// its frame, and their marks in SVG.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dibujo/cielo_datos.h"
#include "dibujo/colocacion.h"
#include "dibujo/proyeccion.h"
#include "dibujo/texto.h"

namespace dibujo {

// The most stars a wide chart draws, in the Milky Way's densest fields.
inline constexpr std::size_t estrellas_maximas = 1500;

struct estrella_dibujada {
  estrella_catalogo e;  // its place at the chart's date
  punto p;
};

// The stars of the program's star file inside the frame `marco` (pixels)
// within `radio` degrees of the projection's centre, to magnitude `limite`,
// at `anos` Julian years after J2000, faintest first so the bright ones are
// drawn over them. Throws estrellas_ilegibles (dibujo/archivo_estrellas.h).
std::vector<estrella_dibujada> estrellas_del_campo(const proyeccion& p, const caja& marco,
                                                   double radio, double limite, double anos);

// The limit, a whole tenth of a magnitude and at most `limite`, to which no
// more than `maximas` of the stars `v` (faintest first) reach, and `v`
// without the stars past it: every star of `v` to the limit is kept.
double recortar_estrellas(std::vector<estrella_dibujada>& v, double limite, std::size_t maximas);

// A star's dot: 0.7 px at the chart's limit, 0.45 px more a magnitude
// brighter, 5 px at most.
double radio_estrella(double magnitud, double limite);

void agregar_estrellas(std::string& s, const std::vector<estrella_dibujada>& v, double limite);

struct objeto_dibujado {
  const objeto_cielo* o;
  punto p;
  double rx = 0, ry = 0;  // the drawn half axes, pixels
};

bool es_messier(const objeto_cielo& o);

// The objects inside the frame to magnitude `limite` and the Messier
// objects, drawn at their size (at least a small symbol).
std::vector<objeto_dibujado> objetos_del_campo(const proyeccion& p, const caja& marco, double radio,
                                               double limite);

// One object by its kind: a galaxy an ellipse (its major axis east-west:
// the catalogue gives no angle), an open cluster a dashed circle, a
// globular cluster a circle with a cross, a planetary nebula a small circle
// with four ticks, any other nebula a square.
void agregar_objeto(std::string& s, const objeto_dibujado& d);

}  // namespace dibujo
