#include "sesion/archivos_enteros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes all of `datos` to `fd`; false with errno set on failure.
bool escribir_todo(int fd, std::string_view datos) {
  while (!datos.empty()) {
    const ssize_t n = ::write(fd, datos.data(), datos.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    datos.remove_prefix(std::size_t(n));
  }
  return true;
}

// Appends what `fd` holds, to its end, to `bytes`; false on a read error.
bool leer_todo(int fd, std::string& bytes) {
  char buf[1 << 16];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.append(buf, std::size_t(n));
  }
  return true;
}

}  // namespace

lectura_registro leer_archivo(const std::string& ruta, std::string& bytes) {
  bytes.clear();
  if (ruta == "-") return leer_todo(0, bytes) ? lectura_registro::leido : lectura_registro::ilegible;
  // Without O_NONBLOCK the open of a FIFO would wait for a writer before
  // the check below could refuse it.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? lectura_registro::ausente : lectura_registro::ilegible;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return lectura_registro::ilegible;
  }
  bytes.reserve(std::size_t(st.st_size));
  const bool bien = leer_todo(fd, bytes);
  ::close(fd);
  return bien ? lectura_registro::leido : lectura_registro::ilegible;
}

std::string escribir_archivo(const std::string& ruta, std::string_view datos) {
  if (ruta == "-") {
    std::fflush(stdout);
    return escribir_todo(1, datos) ? "" : std::strerror(errno);
  }
  // A target that is not a regular file (/dev/null, a FIFO, a terminal) is
  // written through: renaming over it would replace the device itself.
  struct stat destino;
  if (::stat(ruta.c_str(), &destino) == 0 && !S_ISREG(destino.st_mode)) {
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    bool bien = escribir_todo(fd, datos);
    int error = errno;
    if (::close(fd) != 0 && bien) bien = false, error = errno;
    return bien ? "" : std::strerror(error);
  }
  std::string provisional = ruta + ".XXXXXX";
  const int fd = ::mkstemp(provisional.data());
  if (fd < 0) return std::strerror(errno);
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  bool bien = ::fchmod(fd, 0666 & ~mascara) == 0 && escribir_todo(fd, datos) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && bien) bien = false, error = errno;
  if (bien && std::rename(provisional.c_str(), ruta.c_str()) != 0) bien = false, error = errno;
  if (bien) return "";
  std::remove(provisional.c_str());
  return std::strerror(error);
}

bool mismo_archivo(const std::string& a, const std::string& b) {
  struct stat x, y;
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}
