#include "sesion/entorno.h"

#include <cstdlib>

#include "sesion/texto.h"

namespace sesion {

std::string carpeta_xdg(const char* variable, std::string_view bajo_casa) {
  const char* valor = std::getenv(variable);
  if (valor && valor[0] == '/') return valor;
  const char* casa = std::getenv("HOME");
  if (casa && casa[0] == '/') return std::string(casa) + "/" + std::string(bajo_casa);
  return "";
}

std::optional<long long> entero_del_entorno(const char* nombre) {
  const char* texto = std::getenv(nombre);
  long long n = 0;
  if (texto == nullptr || !leer_entero_estricto(texto, n)) return std::nullopt;
  return n;
}

}  // namespace sesion
