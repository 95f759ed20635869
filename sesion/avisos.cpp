#include "sesion/avisos.h"

#include "sesion/orden.h"
#include "sesion/reemplazable.h"

namespace sesion {

namespace {

// Constant-initialized: set before any note, whatever the order in which
// the files' objects are made.
constinit destino_avisos destino{};

}  // namespace

void dirigir_avisos(destino_avisos d) { destino = d; }

void avisar(std::string_view texto) {
  std::string linea = destino.nombre ? destino.nombre() : nombre_de_orden();
  linea += ": ";
  linea += texto;
  linea += '\n';
  if (destino.escribir)
    destino.escribir(linea);
  else
    escribir_todo(2, linea);
}

}  // namespace sesion
