// The comets of the catalogue in the current folder, read as a run reads them.
#pragma once

#include <string>
#include <vector>

#include "astro/elementos.h"

struct cometa_numerado {
  int numero = 0;  // its line in every field file
  elementos_cometa elementos;
};

// A catalogue that cannot be read: what failed, as the file layer names it
// ("magnitud.txt, línea 2", "año.txt"; UTF-8), and the failure's text.
struct catalogo_ilegible {
  std::string que;
  std::string motivo;
};

// The number of values in "nombre.txt": the size of the catalogue.
// Throws `catalogo_ilegible`.
int cometas_en_catalogo();

// Comets 1 to `cuantos`, in that order, each by the run's element lookup
// (the ten field files, the eccentricity 1 replaced, the perihelion's Julian
// day). Throws `catalogo_ilegible` naming the first file, in the run's
// order, that fails for the comet being read (each file is read whole at
// comet 1, so a bad value anywhere in a file is found there).
std::vector<cometa_numerado> leer_catalogo(int cuantos);
