// The comets of the catalogue in the current folder, read as a run reads them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/elementos.h"
#include "astro/magnitud.h"
#include "catalogo/laterales.h"

namespace catalogo {

struct cometa_numerado {
  int numero = 0;  // its line in every field file
  astro::elementos_cometa elementos;
  // "año.txt", "mes.txt" or "dia.txt" has no value for it: the run takes
  // another date for its perihelion (its last date's), the companions none.
  bool sin_perihelio = false;
};

// A catalogue that cannot be read: what failed, as the file layer names it
// ("magnitud.txt, línea 2", "año.txt"; UTF-8), and the failure's text.
struct catalogo_ilegible {
  std::string que;
  std::string motivo;
};

// The comets of the catalogue, at most `cuantos` of them (all when none
// is asked), and how many "nombre.txt" holds.
struct catalogo_leido {
  int en_catalogo = 0;  // the values of "nombre.txt"
  std::vector<cometa_numerado> cometas;
};

// Comets 1 to `cuantos` (or to the end of "nombre.txt"), in that order,
// each by the run's element lookup (the ten field files, the eccentricity 1
// replaced, the perihelion's Julian day); "nombre.txt" is read once, for the
// count and the names. Throws `catalogo_ilegible` naming the first file, in
// the run's order, that fails for the comet being read (each file is read
// whole at comet 1, so a bad value anywhere in a file is found there).
catalogo_leido leer_catalogo(std::optional<int> cuantos);

// A comet as the companion commands take it: its elements, its name in
// UTF-8, the slope K of its magnitude law and the epoch of its orbit.
struct cometa_con_ley {
  cometa_numerado cometa;
  std::string nombre;                                 // UTF-8
  double pendiente = astro::pendiente_de_la_corrida;  // K
  std::optional<double> epoca;  // of its orbit, Julian day TT; none when not known
};

// Why the elements `e` are no orbit, in Spanish ("e negativa", "q no
// positiva", "un valor que no es un número", "inclinación fuera de 0-180",
// ...), or empty when they are one: q > 0, e >= 0, every value finite, the
// inclination in [0, 180] and the node and the perihelion in [0, 360]
// degrees.
std::string orbita_imposible(const astro::elementos_cometa& e);

// A comet left out for its orbit: its number, name (UTF-8) and why.
struct cometa_omitido {
  int numero = 0;
  std::string nombre;
  std::string motivo;
};

// The comets as `leer_catalogo` reads them, with "pendiente.txt" and
// "epoca.txt" beside them, all three from one catalogue (one whole-reading
// hold); `ley` says which law the slopes give. A comet whose elements are no
// orbit (`orbita_imposible`) or that has no perihelion date is left out and
// named in `omitidos`.
struct catalogo_con_ley {
  int en_catalogo = 0;  // the values of "nombre.txt"
  std::vector<cometa_con_ley> cometas;
  pendientes_catalogo ley;
  std::vector<cometa_omitido> omitidos;
  std::string aviso_epocas;  // what of "epoca.txt" was not used (`leer_epocas`); else empty
};
catalogo_con_ley leer_catalogo_con_ley(std::optional<int> cuantos);

}  // namespace catalogo
