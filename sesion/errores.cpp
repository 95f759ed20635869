#include "sesion/errores.h"

#include <string_view>

namespace {

// A stable code position for a source place: a hash of the file name as the
// segment and the line as the offset.
unsigned segmento_de(std::string_view archivo) {
  unsigned h = 2166136261u;
  for (char c : archivo) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h & 0xFFFFu;
}

}  // namespace

std::string_view mensaje_de_error(codigo_error codigo) {
  for (const mensaje_de_codigo& m : mensajes_de_error)
    if (m.codigo == codigo) return m.texto;
  return "Unprintable error";
}

void parada_por_error(codigo_error codigo, lugar_fuente donde) {
  std::string_view archivo = donde.archivo;
  auto barra = archivo.find_last_of('/');
  if (barra != std::string_view::npos) archivo.remove_prefix(barra + 1);
  unsigned linea = donde.linea;
  throw error_de_ejecucion{codigo, linea,
                           (segmento_de(archivo) << 16) | ((linea * 16u) & 0xFFFFu)};
}

void terminar_programa(int estado) { throw fin_del_programa{estado}; }
