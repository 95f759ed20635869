#include "sesion/reemplazo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "sesion/archivos.h"
#include "sesion/errores.h"

void reemplazar_archivo(std::string_view provisional, std::string_view definitivo) {
  const std::string desde = nombre_en_disco(provisional);
  const std::string hacia = nombre_en_disco(definitivo);
  if (std::rename(desde.c_str(), hacia.c_str()) == 0) return;
  parada_por_error(errno == EACCES || errno == EPERM ? permiso_denegado : error_de_acceso);
}

void borrar_archivo(std::string_view nombre) { std::remove(nombre_en_disco(nombre).c_str()); }

void comprobar_escribible(std::string_view nombre) {
  const std::string ruta = nombre_en_disco(nombre);
  int fd = ::open(ruta.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (errno == ENOENT) return;
  parada_por_error(errno == EACCES || errno == EPERM || errno == EROFS ? permiso_denegado : error_de_acceso);
}
