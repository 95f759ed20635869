#include "sesion/cerrojo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "sesion/errores.h"

namespace sesion {

namespace {

// The process's hold of the folder's lock: one open folder, the holders
// that nest in it and the class it has now.
struct cerrojo_del_proceso {
  int fd = -1;
  int titulares = 0;
  clase_cerrojo clase = clase_cerrojo::compartido;
};

cerrojo_del_proceso del_proceso;

// flock of `operacion` on the process's folder, waiting through signals
// that interrupt it; false when it cannot be taken.
bool bloquear(int operacion) {
  while (flock(del_proceso.fd, operacion) != 0)
    if (errno != EINTR) return false;
  return true;
}

// A reader in a folder it may not open (search permission only) or lock
// (a file system without locks) reads without the lock, as it always
// could; a writer stops.
void abrir_y_bloquear(clase_cerrojo clase) {
  del_proceso.clase = clase;
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && clase == clase_cerrojo::compartido) return;
  if (fd < 0) parada_por_error(codigo_del_sistema(errno));
  del_proceso.fd = fd;
  if (!bloquear(clase == clase_cerrojo::exclusivo ? LOCK_EX : LOCK_SH)) {
    ::close(fd);
    del_proceso.fd = -1;
    if (clase == clase_cerrojo::exclusivo) parada_por_error(error_de_acceso);
  }
}

}  // namespace

cerrojo_de_carpeta::cerrojo_de_carpeta(clase_cerrojo clase) {
  if (del_proceso.titulares == 0) {
    abrir_y_bloquear(clase);
  } else if (clase == clase_cerrojo::exclusivo && del_proceso.clase == clase_cerrojo::compartido) {
    if (del_proceso.fd < 0 || !bloquear(LOCK_EX)) parada_por_error(error_de_acceso);
    del_proceso.clase = clase_cerrojo::exclusivo;
    subio_a_exclusivo_ = true;
  }
  ++del_proceso.titulares;
}

cerrojo_de_carpeta::~cerrojo_de_carpeta() {
  if (--del_proceso.titulares == 0) {
    if (del_proceso.fd >= 0) ::close(del_proceso.fd);  // releases the lock
    del_proceso.fd = -1;
    return;
  }
  if (subio_a_exclusivo_) {
    bloquear(LOCK_SH);
    del_proceso.clase = clase_cerrojo::compartido;
  }
}

}  // namespace sesion
