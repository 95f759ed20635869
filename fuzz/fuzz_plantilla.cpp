// Fuzz target of the template formatter: the input up to its first zero byte
// is the template, the rest is read as doubles, eight bytes each.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "sesion/errores.h"
#include "sesion/plantilla.h"

using namespace sesion;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
  const char* texto = reinterpret_cast<const char*>(datos);
  std::size_t corte = 0;
  while (corte < tam && texto[corte] != '\0') ++corte;
  std::string_view plantilla(texto, corte);
  std::vector<double> valores;
  for (std::size_t k = corte + 1; k + sizeof(double) <= tam; k += sizeof(double)) {
    double v;
    std::memcpy(&v, datos + k, sizeof v);
    valores.push_back(v);
  }
  try {
    std::string linea = formato_con_plantilla(plantilla, valores);
    // Every value leaves at least its field's text: the line is never shorter
    // than the literal text copied.
    if (!valores.empty() && linea.empty()) __builtin_trap();
  } catch (const error_de_ejecucion&) {
    // 5 for a template without a usable field, 6 for a value that is not finite.
  }
  return 0;
}
