#include "sesion/archivos_enteros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>

#include "sesion/orden.h"
#include "sesion/reemplazable.h"
#include "sesion/texto.h"

namespace sesion {

namespace {

// A line's bytes appended to a text, each line kept to its first
// `largo_maximo_de_linea` bytes.
struct lineas_acotadas {
  std::string& bytes;
  std::size_t* cortadas;       // lines cut; null: lines kept whole
  std::size_t en_linea = 0;    // bytes of the current line kept
  bool linea_cortada = false;  // the current line is counted as cut

  void anadir(std::string_view t) {
    if (!cortadas) {
      bytes.append(t);
      return;
    }
    while (!t.empty()) {
      const std::size_t fin = t.find('\n');
      const std::size_t contenido = fin == std::string_view::npos ? t.size() : fin;
      const std::size_t cabe = std::min(contenido, largo_maximo_de_linea - en_linea);
      if (cabe < contenido && !linea_cortada) {
        linea_cortada = true;
        ++*cortadas;
      }
      bytes.append(t.substr(0, cabe));
      en_linea += cabe;
      if (fin == std::string_view::npos) return;
      bytes += '\n';
      en_linea = 0;
      linea_cortada = false;
      t.remove_prefix(fin + 1);
    }
  }
};

// Appends what `fd` holds, to its end, to `destino`; false on a read error.
bool leer_todo(int fd, lineas_acotadas& destino) {
  char buf[1 << 16];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    destino.anadir(std::string_view(buf, std::size_t(n)));
  }
  return true;
}

}  // namespace

lectura_registro leer_archivo(const std::string& ruta, std::string& bytes, std::size_t* cortadas) {
  bytes.clear();
  if (cortadas) *cortadas = 0;
  lineas_acotadas destino{bytes, cortadas};
  if (ruta == "-")
    return leer_todo(0, destino) ? lectura_registro::leido : lectura_registro::ilegible;
  // Without O_NONBLOCK the open of a FIFO would wait for a writer before
  // the check below could refuse it.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? lectura_registro::ausente : lectura_registro::ilegible;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return lectura_registro::ilegible;
  }
  if (!cortadas) bytes.reserve(std::size_t(st.st_size));
  const bool bien = leer_todo(fd, destino);
  ::close(fd);
  return bien ? lectura_registro::leido : lectura_registro::ilegible;
}

std::string leer_archivo_acotado(const std::string& ruta, std::size_t bytes_maximos,
                                 std::string& bytes) {
  bytes.clear();
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  std::string motivo;
  const std::string demasiado = "pasa de " + std::to_string(bytes_maximos) + " bytes";
  if (::fstat(fd, &st) != 0)
    motivo = std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    motivo = "no es un archivo normal";
  else if (std::size_t(st.st_size) > bytes_maximos)
    motivo = demasiado;
  char buf[1 << 16];
  while (motivo.empty()) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      motivo = std::strerror(errno);
    else if (bytes.size() + std::size_t(n) > bytes_maximos)
      motivo = demasiado;  // it grew since it was looked at
    else
      bytes.append(buf, std::size_t(n));
  }
  ::close(fd);
  if (!motivo.empty()) bytes.clear();
  return motivo;
}

std::string aviso_de_lineas_cortadas(std::string_view archivo, std::size_t cortadas) {
  if (!cortadas) return "";
  const bool una = cortadas == 1;
  return "aviso: " + std::to_string(cortadas) + (una ? " l\u00ednea de '" : " l\u00edneas de '") +
         std::string(archivo) + (una ? "' pasa" : "' pasan") + " de " +
         std::to_string(largo_maximo_de_linea) + " bytes; se lee" + (una ? "" : "n") +
         " s\u00f3lo su principio\n";
}

namespace {

// The file an output name stands for, once the links of its last part are
// followed: its path, or an already open descriptor (/dev/stdout,
// /dev/fd/N, /proc/self/fd/N name one of this process's own).
struct salida_resuelta {
  std::string ruta;
  int descriptor = -1;
  int error = 0;  // ELOOP for a loop of links
};

// The descriptor N of "/proc/self/fd/N", "/proc/<this pid>/fd/N" or
// "/dev/fd/N", or -1.
int descriptor_propio(const std::string& ruta) {
  for (const std::string& prefijo :
       {std::string("/proc/self/fd/"), std::string("/proc/thread-self/fd/"),
        "/proc/" + std::to_string(getpid()) + "/fd/", std::string("/dev/fd/")}) {
    if (ruta.rfind(prefijo, 0) != 0 || ruta.size() == prefijo.size()) continue;
    const std::string numero = ruta.substr(prefijo.size());
    if (numero.find_first_not_of("0123456789") != std::string::npos || numero.size() > 9) return -1;
    return std::atoi(numero.c_str());
  }
  return -1;
}

salida_resuelta resolver(const std::string& ruta) {
  salida_resuelta r{ruta};
  for (int k = 0; k <= enlaces_maximos; ++k) {
    if ((r.descriptor = descriptor_propio(r.ruta)) >= 0) return r;
    std::string siguiente = destino_del_enlace(r.ruta);
    if (siguiente.empty()) return r;
    r.ruta = std::move(siguiente);
  }
  r.error = ELOOP;
  return r;
}

// Writes `datos` through the file `ruta` that is not replaced (a device, a
// FIFO): opened for writing, never created.
std::string escribir_a_traves(const std::string& ruta, std::string_view datos) {
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  bool bien = escribir_todo(fd, datos);
  int error = errno;
  if (::close(fd) != 0 && bien) bien = false, error = errno;
  return bien ? "" : std::strerror(error);
}

// The new file's mode: the old file's (and, for root, its owner), or for a
// new file the usual mode of a created one.
bool dar_modo(int fd, const struct stat* viejo) {
  if (!viejo) {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return ::fchmod(fd, 0666 & ~mascara) == 0;
  }
  if (geteuid() == 0 && ::fchown(fd, viejo->st_uid, viejo->st_gid) != 0) {
    // Root keeps its own ownership where the old one cannot be given.
  }
  return ::fchmod(fd, viejo->st_mode & 07777) == 0;
}

// The old file a large one replaces: its pages in the cache let go before
// the new one is written (the file itself untouched), so that the kernel
// gives the new file those pages instead of finding others; nothing when
// it cannot be opened to read.
constexpr std::size_t bytes_para_soltar_cache = std::size_t(1) << 20;
void soltar_cache_del_viejo(const std::string& ruta, std::size_t bytes_nuevos) {
  if (bytes_nuevos < bytes_para_soltar_cache) return;
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// Replaces the regular file (or the file to be created) `ruta`: a
// provisional file beside it, written, flushed, renamed over it, and the
// folder flushed; the break and end signals held meanwhile, so that
// nothing is left behind. A write past the file-size limit fails (EFBIG)
// instead of killing the command.
std::string reemplazar(const std::string& ruta, std::string_view datos, const struct stat* viejo) {
  señales_retenidas retenidas;
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string carpeta = carpeta_de(ruta);
  std::string provisional = (carpeta == "/" ? "" : carpeta) + "/.nuevo-XXXXXX";
  const int fd = ::mkostemp(provisional.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  if (viejo) soltar_cache_del_viejo(ruta, datos.size());
  bool bien = dar_modo(fd, viejo) && escribir_todo(fd, datos) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && bien) bien = false, error = errno;
  if (bien && std::rename(provisional.c_str(), ruta.c_str()) != 0) bien = false, error = errno;
  if (!bien) {
    std::remove(provisional.c_str());
    return std::strerror(error);
  }
  // The file is in place; a folder that cannot be flushed leaves it there.
  sincronizar_carpeta(carpeta);
  return "";
}

}  // namespace

std::string escribir_archivo(const std::string& ruta, std::string_view datos) {
  if (ruta == "-") {
    std::cout.flush();
    std::fflush(stdout);
    return escribir_todo(1, datos) ? "" : std::strerror(errno);
  }
  const salida_resuelta r = resolver(ruta);
  if (r.error) return std::strerror(r.error);
  if (r.descriptor >= 0) {
    if (r.descriptor == 1) {
      std::cout.flush();
      std::fflush(stdout);
    }
    return escribir_todo(r.descriptor, datos) ? "" : std::strerror(errno);
  }
  // A target that is not a regular file (/dev/null, a FIFO, a terminal) is
  // written through: renaming over it would replace the device itself.
  struct stat destino;
  if (::stat(r.ruta.c_str(), &destino) != 0) {
    if (errno != ENOENT) return std::strerror(errno);
    return reemplazar(r.ruta, datos, nullptr);
  }
  if (!S_ISREG(destino.st_mode)) return escribir_a_traves(r.ruta, datos);
  if (!escribible_por_sus_permisos(destino)) return std::strerror(EACCES);
  return reemplazar(r.ruta, datos, &destino);
}

namespace {

// Who a name stands for as an output: the file itself by device and inode,
// or for a file still to be created its folder's and its name.
struct identidad {
  bool conocida = false;
  dev_t dispositivo = 0;
  ino_t inodo = 0;
  std::string nombre;
  bool regular = true;  // or to be created
};

identidad identidad_de(const std::string& ruta) {
  identidad i;
  const salida_resuelta r = resolver(ruta);
  if (r.error) return i;
  struct stat st;
  if (r.descriptor >= 0 ? ::fstat(r.descriptor, &st) == 0 : ::stat(r.ruta.c_str(), &st) == 0) {
    // One of the process's descriptors is written to, never replaced.
    i.regular = S_ISREG(st.st_mode) && r.descriptor < 0;
  } else {
    if (r.descriptor >= 0 || errno != ENOENT || ::stat(carpeta_de(r.ruta).c_str(), &st) != 0)
      return i;
    i.nombre = nombre_de(r.ruta);
  }
  i.conocida = true;
  i.dispositivo = st.st_dev;
  i.inodo = st.st_ino;
  return i;
}

}  // namespace

std::string destino_de_salida(const std::string& ruta) {
  return es_estandar(ruta) ? "la salida est\u00e1ndar" : citado(ruta);
}

bool escribir_o_decir(const std::string& ruta, std::string_view datos, std::string_view que,
                      std::ostream& errores) {
  const std::string motivo = escribir_archivo(ruta, datos);
  if (motivo.empty()) return true;
  diagnostico(errores) << "no se puede escribir " << que << " en " << destino_de_salida(ruta)
                       << ": " << motivo << "\n";
  return false;
}

bool mismo_archivo(const std::string& a, const std::string& b) {
  const identidad x = identidad_de(a), y = identidad_de(b);
  return x.conocida && y.conocida && x.regular && y.regular && x.dispositivo == y.dispositivo &&
         x.inodo == y.inodo && x.nombre == y.nombre;
}

std::string salida_sobre_entrada(const std::vector<std::string>& salidas,
                                 const std::vector<std::string>& entradas) {
  for (const std::string& s : salidas) {
    if (s.empty() || s == "-") continue;
    for (const std::string& e : entradas)
      if (!e.empty() && e != "-" && (s == e || mismo_archivo(s, e)))
        return "la salida '" + s + "' es el archivo '" + e + "', que la orden lee";
  }
  return "";
}

std::string crear_carpeta(const std::string& ruta) {
  if (::mkdir(ruta.c_str(), 0777) == 0) return "";
  const int error = errno;
  struct stat e;
  if (error == EEXIST && ::stat(ruta.c_str(), &e) == 0)
    return S_ISDIR(e.st_mode) ? "" : "no es una carpeta";
  return std::strerror(error);
}

}  // namespace sesion
