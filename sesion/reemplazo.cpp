#include "sesion/reemplazo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "sesion/archivos.h"
#include "sesion/errores.h"

namespace {

codigo_error error_de_sistema(int e) {
  return e == EACCES || e == EPERM || e == EROFS ? permiso_denegado : error_de_acceso;
}

// Stops when `nombre` exists and cannot be opened for writing, as opening
// it to rewrite it would; a missing file passes.
void comprobar_escribible(std::string_view nombre) {
  const std::string ruta = nombre_en_disco(nombre);
  int fd = ::open(ruta.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (errno == ENOENT) return;
  parada_por_error(error_de_sistema(errno));
}

void reemplazar_archivo(std::string_view provisional, std::string_view definitivo) {
  const std::string desde = nombre_en_disco(provisional);
  const std::string hacia = nombre_en_disco(definitivo);
  if (std::rename(desde.c_str(), hacia.c_str()) != 0) parada_por_error(error_de_sistema(errno));
}

// Closes the set's files and removes their provisional files. A second
// error while closing is dropped: the stop already under way is reported.
void descartar(std::span<const archivo_reemplazado> archivos) {
  for (const archivo_reemplazado& a : archivos) {
    try {
      cerrar_archivo(a.numero_archivo);
    } catch (...) {
    }
    std::remove(nombre_en_disco(nombre_provisional(a.nombre_archivo)).c_str());
  }
}

}  // namespace

std::string nombre_provisional(std::string_view nombre_archivo) {
  return std::string(nombre_archivo) + ".nuevo";
}

void escribir_y_reemplazar(std::span<const archivo_reemplazado> archivos,
                           const std::function<void()>& escribir) {
  for (const archivo_reemplazado& a : archivos) comprobar_escribible(a.nombre_archivo);
  try {
    for (const archivo_reemplazado& a : archivos)
      abrir_archivo(nombre_provisional(a.nombre_archivo), a.numero_archivo,
                    modo_apertura::escritura);
    escribir();
    for (const archivo_reemplazado& a : archivos) cerrar_archivo(a.numero_archivo);
  } catch (...) {
    descartar(archivos);
    throw;
  }
  for (const archivo_reemplazado& a : archivos)
    reemplazar_archivo(nombre_provisional(a.nombre_archivo), a.nombre_archivo);
}
