// Fuzzing the ICQ record reader: any bytes as an observation file. Every
// line is a record, skipped, blank or dated before 1800; each record read
// holds a calendar date from 1800 on, a finite magnitude, a method letter
// and a designation key a catalogue name could give.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogo/lectura_observaciones.h"

using namespace catalogo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  const std::string_view bytes(reinterpret_cast<const char*>(datos), tamaño);
  const catalogo::lectura_observaciones l = catalogo::leer_observaciones_brillo(bytes);
  if (l.primeras_omitidas.size() > catalogo::omitidas_nombradas ||
      l.primeras_omitidas.size() > l.omitidas)
    __builtin_trap();
  for (const catalogo::observacion_brillo& r : l.observaciones) {
    if (r.año < catalogo::primer_año_observado || r.mes < 1 || r.mes > 12 ||
        !(r.dia >= 1 && r.dia < 32) || !std::isfinite(r.magnitud) ||
        !std::isfinite(r.dia_juliano) || r.metodo < 'A' || r.metodo > 'Z' || r.clave.empty() ||
        r.observador.size() > 5)
      __builtin_trap();
  }
  return 0;
}
