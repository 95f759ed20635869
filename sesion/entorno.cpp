#include "sesion/entorno.h"

#include <cstdlib>

namespace sesion {

std::string carpeta_xdg(const char* variable, std::string_view bajo_casa) {
  const char* valor = std::getenv(variable);
  if (valor && valor[0] == '/') return valor;
  const char* casa = std::getenv("HOME");
  if (casa && casa[0] == '/') return std::string(casa) + "/" + std::string(bajo_casa);
  return "";
}

std::optional<long> entero_del_entorno(const char* nombre) {
  const char* texto = std::getenv(nombre);
  if (texto == nullptr || *texto == '\0') return std::nullopt;
  char* fin = nullptr;
  const long n = std::strtol(texto, &fin, 10);
  if (fin == texto || *fin != '\0') return std::nullopt;
  return n;
}

}  // namespace sesion
