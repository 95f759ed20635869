#include "observador/lectura_catalogo.h"

#include <string>

#include "astro/calendario.h"
#include "catalogo/campos.h"
#include "catalogo/lectura_elementos.h"
#include "sesion/archivos.h"
#include "sesion/errores.h"

namespace {

// A run-time error of the lookups as the command reports it: what the file
// layer or the lookup named (the file, and the value's line), else the comet
// being read.
catalogo_ilegible ilegible(const error_de_ejecucion& e, int numero) {
  cerrar_todos();
  return {e.detalle.empty() ? "cometa " + std::to_string(numero) : e.detalle,
          std::string(mensaje_de_error(e.codigo))};
}

}  // namespace

int cometas_en_catalogo() {
  try {
    return valores_de_texto(archivo_nombre);
  } catch (const error_de_ejecucion& e) {
    throw ilegible(e, 1);  // the file layer names the file and the line
  }
}

std::vector<cometa_numerado> leer_catalogo(int cuantos) {
  std::vector<cometa_numerado> cometas;
  elementos_cometa elementos;
  fecha_calendario fecha;
  campos_leidos leidos;  // each field file read once, at comet 1
  for (int n = 1; n <= cuantos; ++n) {
    try {
      leer_elementos(n, elementos, fecha, leidos);
    } catch (const error_de_ejecucion& e) {
      throw ilegible(e, n);
    }
    cometas.push_back({n, elementos});
  }
  return cometas;
}
