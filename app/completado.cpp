// completado ORDEN ARCHIVO: writes the bash completion of one of the five
// commands, made from its table of options (run by the build).
// completado --tabla ORDEN: writes that table on standard output, one row a
// line, for the test that checks the manual pages and the help against it:
//   opcion <TAB> --nombre <TAB> MARCADOR <TAB> repetible|unica
//   titulo <TAB> the help's heading of the options that follow
//   estado <TAB> N <TAB> significado <TAB> ayuda|manual
#include <fstream>
#include <iostream>
#include <string_view>

#include "corrida/ayuda.h"
#include "graficos/graficar.h"
#include "mpc/opciones.h"
#include "observaciones/opciones.h"
#include "observador/opciones.h"
#include "sesion/orden.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace corrida;
using namespace mpc;
using namespace observador;
using namespace graficos;
using namespace catalogo;
using namespace observaciones;

namespace {

const orden* buscar_orden(std::string_view nombre) {
  for (const orden* o : {&orden_efemerides(), &orden_importar_mpc(), &orden_visibilidad(),
                         &orden_graficar(), &observaciones::orden_observaciones()})
    if (o->nombre == nombre) return o;
  return nullptr;
}

void escribir_tabla(const orden& o) {
  for (const opcion_orden& op : o.opciones)
    if (es_titulo(op))
      std::cout << "titulo\t" << op.ayuda << "\n";
    else
      std::cout << "opcion\t" << op.nombre << "\t" << op.marcador << "\t"
                << (op.valor.repetible ? "repetible" : "unica") << "\n";
  for (const estado_orden& e : o.estados)
    std::cout << "estado\t" << e.estado << "\t" << e.significado << "\t"
              << (e.en_la_ayuda ? "ayuda" : "manual") << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return std::cerr << "uso: completado ORDEN ARCHIVO | --tabla ORDEN\n", salida_uso;
  const bool tabla = std::string_view(argv[1]) == "--tabla";
  const orden* o = buscar_orden(tabla ? argv[2] : argv[1]);
  if (!o)
    return std::cerr << "completado: orden desconocida '" << argv[tabla ? 2 : 1] << "'\n",
           salida_uso;
  if (tabla) return escribir_tabla(*o), std::cout.flush() ? salida_hecho : salida_archivos;
  std::ofstream f(argv[2], std::ios::binary);
  f << completado_bash(*o);
  f.close();
  return f ? salida_hecho : salida_archivos;
}
