#include "comun/referencia.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace apoyo {

std::vector<fila_referencia> leer_referencia() {
  std::ifstream archivo(EFEMERIDES_FUENTES "/tests/referencia/referencia.csv");
  std::vector<fila_referencia> filas;
  std::string linea;
  bool cabecera = true;
  while (std::getline(archivo, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    if (cabecera) {  // the column names
      cabecera = false;
      continue;
    }
    std::vector<std::string> c;
    std::stringstream partes(linea);
    for (std::string campo; std::getline(partes, campo, ',');) c.push_back(campo);
    // A name and 13 numbers. A bad row fails the test but is skipped, so the remaining rows are
    // still read.
    if (c.size() != 14) {
      ADD_FAILURE() << "bad reference line: " << linea;
      continue;
    }
    std::vector<double> v;
    for (std::size_t k = 1; k < c.size(); ++k) v.push_back(std::stod(c[k]));
    // The numbers go in by position, so the file's columns must follow the field order of
    // fila_referencia.
    filas.push_back(
        {c[0], v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12]});
  }
  return filas;
}

std::vector<fila_csv> leer_filas_csv(const std::string& ruta) {
  std::ifstream f(ruta);
  std::vector<std::string> cabecera;
  std::vector<fila_csv> filas;
  for (std::string linea; std::getline(f, linea);) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.empty() || linea[0] == '#') continue;
    std::vector<std::string> campos;
    std::stringstream s(linea);
    for (std::string c; std::getline(s, c, ',');) campos.push_back(c);
    if (cabecera.empty()) {
      cabecera = campos;
      continue;
    }
    fila_csv r;
    for (std::size_t i = 0; i < cabecera.size() && i < campos.size(); ++i)
      r[cabecera[i]] = campos[i];
    filas.push_back(r);
  }
  return filas;
}

double numero_de(const fila_csv& f, const std::string& columna) { return std::stod(f.at(columna)); }

}  // namespace apoyo
