#include "graficos/csv.h"

#include "dibujo/texto.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace dibujo;

namespace graficos {

namespace {

// A column of a value of the line with `decimales` decimals.
template <double catalogo::linea_tabla::*valor, int decimales>
void fijo(std::string& s, const fila_corrida& f) {
  agregar_fijo(s, f.linea.*valor, decimales);
}

}  // namespace

const std::vector<columna_csv<fila_corrida>>& columnas_csv_corrida() {
  static const std::vector<columna_csv<fila_corrida>> c = {
      {"cometa", "", [](std::string& s, const fila_corrida& f) { s += f.nombre_csv; }},
      {"fecha", "", [](std::string& s, const fila_corrida& f) { s += fecha_iso(f.linea.fecha); }},
      {"ar_horas", "horas", fijo<&linea_tabla::ar_horas, 6>},
      {"dec_grados", "grados", fijo<&linea_tabla::dec_grados, 6>},
      {"delta_ua", "UA", fijo<&linea_tabla::delta, 3>},
      {"r_ua", "UA", fijo<&linea_tabla::r, 3>},
      {"elongacion_grados", "grados", fijo<&linea_tabla::elongacion, 1>},
      {"fase_grados", "grados", fijo<&linea_tabla::fase, 1>},
      {"magnitud", "magnitudes", fijo<&linea_tabla::magnitud, 1>},
      {"magnitud_corrida", "magnitudes", fijo<&linea_tabla::magnitud_corrida, 1>},
  };
  return c;
}

std::string csv_corrida(const corrida_registro& corrida) {
  const std::vector<columna_csv<fila_corrida>>& columnas = columnas_csv_corrida();
  std::string s = cabecera_de_columnas(columnas);
  for (const cometa_registro& c : corrida.cometas) {
    const std::string nombre = campo_csv(c.nombre);
    for (const linea_tabla& l : c.lineas) agregar_fila(s, columnas, fila_corrida{nombre, l});
  }
  return s;
}

}  // namespace graficos
