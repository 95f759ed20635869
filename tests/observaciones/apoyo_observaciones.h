// Observation files written by the tests from a known law: ICQ records of
// a comet of a small catalogue that the tests write too.
#pragma once

#include <string>
#include <vector>

namespace prueba_obs {

// A comet of the test catalogue: its name and its elements as the field
// files hold them, and its ICQ designation (columns 1-11).
struct cometa_prueba {
  std::string nombre;
  std::string designacion_icq;
  double peri, nodo, inclina, e, q, h;
  int año, mes;
  double dia;
};

extern const cometa_prueba eliptico, parabolico, hiperbolico;

// The catalogue of `cometas` in the current folder, and "pendiente.txt"
// with `k` for each (none: no such file).
void escribir_catalogo(const std::vector<cometa_prueba>& cometas, const std::string& k = "");

// One ICQ record laid out in its columns: the designation in 1-11, the
// date at `dia_juliano` (UT, written to 0.01 day), the method in 27, "["
// in 28, the magnitude in 29-32, ":" in 33, the observer in 76-80.
std::string registro(const std::string& designacion, double dia_juliano, char metodo,
                     double magnitud, const std::string& observador, bool limite = false,
                     bool incierta = false);

// The Julian day a record written for `dia_juliano` reads back as.
double dia_del_registro(double dia_juliano);

// A law, one for each side of perihelion.
struct ley {
  double h, n;
};

// The magnitude of comet `numero` of the catalogue in the current folder at
// `dia_juliano` by the law `l`, with Delta and r from the run's geocentric
// place.
double magnitud_de_ley(int numero, double dia_juliano, ley l);

// What `observaciones_de` writes besides the good visual values.
struct mezcla {
  double dias_antes = 150, dias_despues = 150;  // span around perihelion
  double paso_dias = 2;
  double ruido = 0.25;     // standard deviation, magnitudes
  bool con_extras = true;  // outliers, limits, uncertain, CCD, malformed lines
};

// The records of comet number `numero` of the catalogue in the current
// folder: five observers, each every `paso_dias` (in turn), by `antes`
// before perihelion and `despues` after, with Delta and r from the run's
// geocentric place, normal noise (a fixed seed); with extras, one value in
// twenty off by 2.5 magnitudes, one in ten an upper limit 2 magnitudes
// brighter than the comet, one in ten uncertain and 1.5 magnitudes off, one
// in ten a CCD value 1 magnitude fainter, a second value of the same night
// by one observer, and lines that are no record.
std::string observaciones_de(const cometa_prueba& c, int numero, ley antes, ley despues,
                             const mezcla& m = {});

}  // namespace prueba_obs
