#include "sesion/errores.h"

#include <cerrno>
#include <string_view>

namespace sesion {

namespace {

// A stable code position for a source place: a hash of the file name as the
// segment and the line as the offset.
unsigned segmento_de(std::string_view archivo) {
  unsigned h = 2166136261u;
  for (char c : archivo) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h & 0xFFFFu;
}

}  // namespace

codigo_error codigo_del_sistema(int numero_errno) {
  switch (numero_errno) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return permiso_denegado;
    case EMFILE:
    case ENFILE:
      return demasiados_archivos;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return disco_lleno;
    default:
      return error_de_acceso;
  }
}

std::string_view mensaje_de_error(codigo_error codigo) {
  for (const mensaje_de_codigo& m : mensajes_de_error)
    if (m.codigo == codigo) return m.texto;
  return "Unprintable error";
}

error_de_ejecucion error_en(codigo_error codigo, lugar_fuente donde) {
  std::string_view archivo = donde.archivo;
  // The directory is dropped before hashing, so the address does not depend on the path given to
  // the compiler.
  auto barra = archivo.find_last_of('/');
  if (barra != std::string_view::npos) archivo.remove_prefix(barra + 1);
  unsigned linea = donde.linea;
  return error_de_ejecucion{codigo, linea,
                            (segmento_de(archivo) << 16) | ((linea * 16u) & 0xFFFFu)};
}

void parada_por_error(codigo_error codigo, lugar_fuente donde) { throw error_en(codigo, donde); }

void terminar_programa(int estado) { throw fin_del_programa{estado}; }

}  // namespace sesion
