// Fuzzing the value reader: any bytes as a text file, read to its end with a
// mix of number and text values. Only the program's own run-time errors may
// come out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sesion/archivos.h"
#include "sesion/errores.h"

using namespace sesion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  static const std::string nombre = "/tmp/fuzz_leer_valor_" + std::to_string(getpid()) + ".txt";
  if (tamaño == 0) return 0;
  unsigned tipos = datos[0];
  if (FILE* f = std::fopen(nombre.c_str(), "wb")) {
    std::fwrite(datos + 1, 1, tamaño - 1, f);
    std::fclose(f);
  }
  try {
    abrir_archivo(nombre, 2, modo_apertura::lectura);
    for (unsigned k = 0; !fin_de_archivo(2) && k < 100000; ++k) {
      switch ((tipos >> (k % 4 * 2)) & 3) {
        case 0:
          leer_valor(2, precision::doble);
          break;
        case 1:
          leer_valor(2, precision::simple);
          break;
        default:
          leer_valor_texto(2);
          break;
      }
    }
  } catch (const error_de_ejecucion& e) {
    if (e.codigo != 6 && e.codigo != 13 && e.codigo != 62) __builtin_trap();
  }
  cerrar_todos();
  return 0;
}
