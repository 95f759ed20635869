#include "sesion/errores.h"

#include <string_view>

namespace {

struct mensaje {
  int codigo;
  std::string_view texto;
};

constexpr mensaje mensajes[] = {
    {5, "Illegal function call"},
    {6, "Overflow"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {67, "Too many files"},
    {70, "Permission denied"},
    {75, "Path/File access error"},
};

// A stable code position for a source place: a hash of the file name as the
// segment and the line as the offset.
unsigned segmento_de(std::string_view archivo) {
  unsigned h = 2166136261u;
  for (char c : archivo) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h & 0xFFFFu;
}

}  // namespace

std::string_view mensaje_de_error(int codigo_error) {
  for (const mensaje& m : mensajes)
    if (m.codigo == codigo_error) return m.texto;
  return "Unprintable error";
}

void parada_por_error(int codigo_error, lugar_fuente donde) {
  std::string_view archivo = donde.archivo;
  auto barra = archivo.find_last_of('/');
  if (barra != std::string_view::npos) archivo.remove_prefix(barra + 1);
  unsigned linea = donde.linea;
  throw error_de_ejecucion{codigo_error, linea,
                           (segmento_de(archivo) << 16) | ((linea * 16u) & 0xFFFFu)};
}

void terminar_programa(int estado) { throw fin_del_programa{estado}; }
