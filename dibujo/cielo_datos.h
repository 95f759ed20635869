// The sky behind the finder charts and the horizon view: the Hipparcos
// stars to magnitude 10 (the horizon view's; the charts draw those of
// dibujo/archivo_estrellas.h), the galaxies, clusters and nebulae to magnitude 12, the names of the
// bright stars, the constellation figures, the boundaries, where each constellation's name goes and
// the Milky Way's outline. The files of datos/ (estrellas.txt, objetos.txt, nombres.txt,
// figuras.txt, limites.txt, rotulos.txt, via_lactea.txt, derived from the npm package d3-celestial
// by scripts/cielo_d3celestial.py) are built into the program.
//
// Angles in degrees, equinox J2000: right ascension 0..360, declination
// -90..90.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dibujo/proyeccion.h"

namespace dibujo {

struct estrella_catalogo {
  double ar_grados = 0;
  double dec_grados = 0;
  double magnitud = 0;
  cielo::vector3 d;  // of the place, for the charts' products
};

struct lugar_cielo {
  double ar_grados = 0;
  double dec_grados = 0;
};

// A line of the sky: one line of a constellation figure (`otra` empty), or a
// boundary between the constellations `abreviatura` and `otra`.
struct linea_cielo {
  std::string abreviatura, otra;  // the IAU's three letters ("And")
  std::vector<lugar_cielo> puntos;
  // A cap that holds the whole line, between its points too (along a great
  // circle or along a parallel): a chart whose field does not meet it skips
  // the line.
  cielo::vector3 centro{1, 0, 0};  // unit vector
  double radio_grados = 180;
};

// A galaxy, cluster or nebula.
struct objeto_cielo {
  double ar_grados = 0, dec_grados = 0;
  double magnitud = 99;                         // 99: not given
  std::string tipo;                             // the catalogue's: "s", "oc", "pn", ...
  double mayor_minutos = 0, menor_minutos = 0;  // the axes, minutes of arc (0: not given)
  std::string nombre;                           // "M 31", "NGC 891"
  std::string comun;                            // "Galaxia de Andrómeda", or empty
  cielo::vector3 d;
};

// The kinds the charts draw apart.
enum class clase_objeto { galaxia, cumulo_abierto, cumulo_globular, nebulosa_planetaria, nebulosa };
clase_objeto clase_de(const objeto_cielo& o);

// A bright star's proper name (or Bayer letter and constellation).
struct nombre_estrella {
  double ar_grados = 0, dec_grados = 0, magnitud = 0;
  std::string nombre;
};

struct rotulo_cielo {
  std::string abreviatura;
  lugar_cielo lugar;
};

struct cielo_catalogo {
  std::vector<estrella_catalogo> estrellas;  // by declination, south first
  std::vector<objeto_cielo> objetos;         // by declination, south first
  std::vector<nombre_estrella> nombres;      // brightest first
  std::vector<linea_cielo> figuras, limites, via_lactea;
  std::vector<rotulo_cielo> rotulos;
};

// The texts of the files of datos/.
struct textos_cielo {
  std::string_view estrellas, figuras, limites, rotulos, objetos, nombres, via_lactea;
};

// The files' texts read into `cielo`. Lines starting with '#' are comments.
// Returns an empty text, else the first bad line's number and file name.
std::string leer_cielo(const textos_cielo& textos, cielo_catalogo& cielo);

// The sky built into the program, read on first use, and what the reading
// found wrong: empty when it read whole, else as leer_cielo says it (only a
// broken build gets there; the suite reads the same bytes). A damaged sky
// is an empty catalogue: each command that draws checks `error` first and
// says it in its own name.
struct cielo_leido {
  cielo_catalogo cielo;
  std::string error;
};
const cielo_leido& leer_cielo_incorporado();

// The catalogue of leer_cielo_incorporado().
const cielo_catalogo& cielo_incorporado();

// The report of a damaged sky, to follow the command's name: "datos del
// cielo dañados (3, estrellas.txt)".
std::string mensaje_cielo_danado(const std::string& error);

}  // namespace dibujo
