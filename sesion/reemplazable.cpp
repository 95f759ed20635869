#include "sesion/reemplazable.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace sesion {

namespace {

bool en_el_grupo(gid_t grupo) {
  // Tested apart because getgroups may leave out the effective group.
  if (grupo == getegid()) return true;
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> grupos(static_cast<std::size_t>(n));
  const int m = getgroups(n, grupos.data());
  return m > 0 && std::find(grupos.begin(), grupos.begin() + m, grupo) != grupos.begin() + m;
}

}  // namespace

std::string carpeta_de(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : ruta.substr(0, barra);
}

std::string nombre_de(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

std::string destino_del_enlace(const std::string& ruta) {
  struct stat st {};
  if (::lstat(ruta.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
  // A link reporting size 0 gets a 4096-byte buffer; the length readlink returns then trims it.
  std::string objetivo(std::size_t(st.st_size > 0 ? st.st_size : 4095) + 1, '\0');
  const ssize_t n = ::readlink(ruta.c_str(), objetivo.data(), objetivo.size());
  if (n <= 0) return "";
  objetivo.resize(std::size_t(n));
  if (objetivo[0] == '/' || ruta.find('/') == std::string::npos) return objetivo;
  return carpeta_de(ruta) + "/" + objetivo;
}

std::string seguir_enlaces(const std::string& ruta, int& error) {
  std::string actual = ruta;
  error = 0;
  // The extra pass lets a chain of exactly 40 links end normally; a 41st link gives ELOOP.
  for (int k = 0; k <= enlaces_maximos; ++k) {
    std::string siguiente = destino_del_enlace(actual);
    if (siguiente.empty()) return actual;
    actual = std::move(siguiente);
  }
  error = ELOOP;
  return actual;
}

bool escribible_por_sus_permisos(const struct stat& st) {
  const uid_t yo = geteuid();
  if (yo == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  // The first matching class decides: an owner with mode 0060 is refused even when in the group.
  if (st.st_uid == yo) return (st.st_mode & S_IWUSR) != 0;
  if (en_el_grupo(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

bool escribir_todo(int fd, std::string_view datos) {
  while (!datos.empty()) {
    const ssize_t n = ::write(fd, datos.data(), datos.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    datos.remove_prefix(std::size_t(n));
  }
  return true;
}

int sincronizar_carpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  // A folder that cannot be flushed (EINVAL on some file systems) has
  // nothing to flush.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  ::close(fd);
  return error;
}

señales_retenidas::señales_retenidas() {
  sigset_t señales;
  sigemptyset(&señales);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&señales, s);
  // Saving the earlier mask keeps signals that were already blocked still blocked after the
  // destructor.
  sigprocmask(SIG_BLOCK, &señales, &antes_);
}

señales_retenidas::~señales_retenidas() { sigprocmask(SIG_SETMASK, &antes_, nullptr); }

}  // namespace sesion
