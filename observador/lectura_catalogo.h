// The comets of the catalogue in the current folder, read as a run reads them.
#pragma once

#include <string>
#include <vector>

#include "astro/elementos.h"

struct cometa_numerado {
  int numero = 0;  // its line in every field file
  elementos_cometa elementos;
};

// A field file that cannot be read: its name (UTF-8), the value number that
// failed (0 when the file could not be opened) and the failure's text.
struct catalogo_ilegible {
  std::string archivo;
  int valor = 0;
  std::string motivo;
};

// The number of values in "nombre.txt": the size of the catalogue.
// Throws `catalogo_ilegible`.
int cometas_en_catalogo();

// Comets 1 to `cuantos`, in that order, each by the run's element lookup
// (the ten field files, the eccentricity 1 replaced, the perihelion's Julian
// day). Throws `catalogo_ilegible` naming the first file, in the run's
// order, that fails for the comet being read.
std::vector<cometa_numerado> leer_catalogo(int cuantos);
