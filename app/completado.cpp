// completado ORDEN ARCHIVO: writes the bash completion of one of the five
// commands, made from its table of options (run by the build).
#include <fstream>
#include <iostream>
#include <string_view>

#include "corrida/ayuda.h"
#include "graficos/graficar.h"
#include "mpc/opciones.h"
#include "observaciones/opciones.h"
#include "observador/opciones.h"
#include "sesion/orden.h"

int main(int argc, char** argv) {
  if (argc != 3) return std::cerr << "uso: completado ORDEN ARCHIVO\n", salida_uso;
  for (const orden* o : {&orden_efemerides(), &orden_importar_mpc(), &orden_visibilidad(),
                         &orden_graficar(), &observaciones::orden_observaciones()}) {
    if (o->nombre != std::string_view(argv[1])) continue;
    std::ofstream f(argv[2], std::ios::binary);
    f << completado_bash(*o);
    f.close();
    return f ? salida_hecho : salida_archivos;
  }
  return std::cerr << "completado: orden desconocida '" << argv[1] << "'\n", salida_uso;
}
