// Fuzzing the site as observers write it: any bytes as the value of
// --lugar. A text taken is a place on the Earth (finite, latitude within
// +-90, longitude within +-180); a text refused leaves the site as it was
// and says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "observador/lugar.h"

using namespace cielo;
using namespace observador;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  std::string texto(reinterpret_cast<const char*>(datos), tamaño);
  sitio s{1, 2, 3};
  std::string error = leer_lugar(texto, s);
  if (error.empty()) {
    if (!std::isfinite(s.latitud) || !std::isfinite(s.longitud) || !std::isfinite(s.altura) ||
        std::fabs(s.latitud) > 90 || std::fabs(s.longitud) > 180)
      __builtin_trap();
  } else if (s.latitud != 1 || s.longitud != 2 || s.altura != 3) {
    __builtin_trap();
  }
  return 0;
}
