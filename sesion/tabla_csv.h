// A CSV written from one table of its columns: each column's name (the
// header's text), its values' unit and how a row fills its cell, so that a
// column is added, written, documented and checked in one row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sesion {

// One column of a CSV whose rows are `Fila`s.
template <class Fila>
struct columna_csv {
  std::string_view nombre;  // the header's text: "delta_ua"
  std::string_view unidad;  // of its values ("UA", "grados"); empty for a text, a count, a date
  void (*agregar)(std::string& s, const Fila& fila);  // appends the row's cell, maybe empty
};

// The columns' names in their order: what the header and the manual page
// list.
template <class Fila>
std::vector<std::string> nombres_de_columnas(const std::vector<columna_csv<Fila>>& columnas) {
  std::vector<std::string> nombres;
  for (const columna_csv<Fila>& c : columnas) nombres.emplace_back(c.nombre);
  return nombres;
}

// The header line: the columns' names between commas, then LF.
template <class Fila>
std::string cabecera_de_columnas(const std::vector<columna_csv<Fila>>& columnas) {
  std::string s;
  for (const std::string& n : nombres_de_columnas(columnas))
    s.append(s.empty() ? "" : ",").append(n);
  return s + "\n";
}

// Appends the row of `fila`: each column's cell between commas, then LF.
template <class Fila>
void agregar_fila(std::string& s, const std::vector<columna_csv<Fila>>& columnas,
                  const Fila& fila) {
  for (std::size_t k = 0; k < columnas.size(); ++k) {
    if (k > 0) s += ',';
    columnas[k].agregar(s, fila);
  }
  s += '\n';
}

}  // namespace sesion
