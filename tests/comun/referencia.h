// The independent reference places of tests/referencia/referencia.csv
// (PyEphem; made by referencia.py there), read for the tests.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace apoyo {

// One place: the comet's elements as the catalogue would hold them and its
// astrometric J2000 place at one instant.
struct fila_referencia {
  std::string nombre;
  double año, mes, dia;        // perihelion, the day with its fraction (TT)
  double q, e;                 // AU; eccentricity
  double peri, nodo, inclina;  // degrees, J2000
  double jd;                   // Julian day of the place, TT
  double ar, dec;              // degrees, J2000
  double delta, r;             // AU
};

// Every row of the reference file; a malformed row is a test failure.
std::vector<fila_referencia> leer_referencia();

// A row of a fixture file: each column's text by the name its header line
// gives it.
using fila_csv = std::map<std::string, std::string>;

// The rows of the fixture file at `ruta`, by its header line; blank lines and
// lines starting with '#' are comments; CR LF or LF line ends.
std::vector<fila_csv> leer_filas_csv(const std::string& ruta);

// The number in column `columna` of `f` (a missing column throws).
double numero_de(const fila_csv& f, const std::string& columna);

}  // namespace apoyo
