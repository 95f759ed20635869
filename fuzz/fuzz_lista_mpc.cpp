// Fuzzing the MPC list reader and the check a downloaded list must pass:
// any bytes, as a server could send them. Neither may crash, and a body the
// check accepts must read back with every line a comet.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "mpc/descarga.h"
#include "mpc/lista.h"

using namespace mpc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  const std::string cuerpo(reinterpret_cast<const char*>(datos), tamaño);
  std::istringstream entrada(cuerpo);
  recuento_lista recuento;
  const destino_lista destino{[](cometa_mpc&&) {}, [](std::size_t, const std::string&) {},
                              [](std::size_t, const std::string&) {}};
  if (!leer_lista_mpc(entrada, destino, recuento)) __builtin_trap();
  if (recuento.validos + recuento.descartadas != recuento.lineas) __builtin_trap();
  if (lista_invalida(cuerpo).empty() && (recuento.descartadas != 0 || recuento.validos == 0))
    __builtin_trap();
  return 0;
}
