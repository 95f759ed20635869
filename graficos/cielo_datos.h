// The sky behind the finder charts: the stars to magnitude 8, the
// constellation figures, the boundaries and where each constellation's name
// goes. The files of datos/ (estrellas.txt, figuras.txt, limites.txt,
// rotulos.txt, derived from the npm package d3-celestial by
// scripts/cielo_d3celestial.py) are built into the program.
//
// Angles in degrees, equinox J2000: right ascension 0..360, declination
// -90..90.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cielo/proyeccion.h"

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

struct rotulo_cielo {
  std::string abreviatura;
  lugar_cielo lugar;
};

struct cielo_catalogo {
  std::vector<estrella_catalogo> estrellas;  // by declination, south first
  std::vector<linea_cielo> figuras, limites;
  std::vector<rotulo_cielo> rotulos;
};

// The files' texts read into `cielo`. Lines starting with '#' are comments.
// Returns an empty text, else the first bad line's number and file name.
std::string leer_cielo(std::string_view estrellas, std::string_view figuras,
                       std::string_view limites, std::string_view rotulos, cielo_catalogo& cielo);

// The sky built into the program, read on first use.
const cielo_catalogo& cielo_incorporado();
