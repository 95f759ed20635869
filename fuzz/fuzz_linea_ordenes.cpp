// Fuzzing the command lines of importar_mpc and visibilidad as their tables
// read them: any bytes, one word a line, as the words after the command's
// name. A line is read whole or refused in one line of text; a line taken
// holds only values within their rows' bounds.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mpc/opciones.h"
#include "observador/opciones.h"
#include "observador/salida.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace mpc;
using namespace observador;

namespace {

std::vector<std::string> palabras(const uint8_t* datos, size_t tamaño) {
  std::vector<std::string> v(1);
  for (size_t i = 0; i < tamaño; ++i) {
    if (datos[i] == '\n')
      v.emplace_back();
    else
      v.back() += char(datos[i]);
  }
  return v;
}

// A refusal is one line, and names what it refuses.
void una_linea(const std::string& error) {
  if (error.find('\n') != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  const std::vector<std::string> args = palabras(datos, tamaño);
  const lectura_opciones_importar i = leer_opciones_importar(args);
  una_linea(i.linea.error);
  if (i.linea.error.empty() && i.opciones.filtro.con_h_max &&
      !std::isfinite(i.opciones.filtro.h_max))
    __builtin_trap();
  const lectura_de_opciones v = leer_opciones(args);
  una_linea(v.linea.error);
  if (v.linea.error.empty() && !v.linea.ayuda && !v.linea.version) {
    const opciones_visibilidad& o = v.opciones;
    if (o.noches < 1 || o.crepusculo < -18 || o.crepusculo > 0 ||
        !(std::fabs(o.altura_minima) < 90) ||
        (o.paso_minutos && (*o.paso_minutos < 0.1 || *o.paso_minutos > 1440)) ||
        (o.primeros && *o.primeros < 1) ||
        (o.hora_minutos && (*o.hora_minutos < 0 || *o.hora_minutos >= 24 * 60)) ||
        !(o.campo_carta >= 0.5 && o.campo_carta <= 60) ||
        ((o.carta || o.horizonte) && (!o.cometa || !o.hora_minutos)) ||
        std::any_of(o.columnas.begin(), o.columnas.end(),
                    [](std::size_t c) { return c >= columnas_de_tabla().size(); }))
      __builtin_trap();
  }
  return 0;
}
