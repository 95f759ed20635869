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

long long mb_de_pagina_maxima(const char* nombre) {
  const std::optional<long long> mb = entero_del_entorno(nombre);
  if (mb && *mb >= 1 && *mb <= (1LL << 20)) return *mb;
  return mb_de_pagina_por_omision;
}

}  // namespace sesion
