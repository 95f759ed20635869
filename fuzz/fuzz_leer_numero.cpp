// Fuzzing the number syntax: any bytes as a keyboard answer or file value.
// Only 6 "Overflow" and 13 "Type mismatch" may come out, and the end
// position never passes the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sesion/errores.h"
#include "sesion/numeros.h"

using namespace sesion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  if (tamaño == 0) return 0;
  precision p = datos[0] & 1 ? precision::simple : precision::doble;
  std::string_view texto(reinterpret_cast<const char*>(datos + 1), tamaño - 1);
  try {
    std::size_t fin = 0;
    leer_numero(texto, p, &fin);
    if (fin > texto.size()) __builtin_trap();
  } catch (const error_de_ejecucion& e) {
    if (e.codigo != 6 && e.codigo != 13) __builtin_trap();
  }
  return 0;
}
