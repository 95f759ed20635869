#include "sesion/reemplazable.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

bool en_el_grupo(gid_t grupo) {
  if (grupo == getegid()) return true;
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> grupos(static_cast<std::size_t>(n));
  const int m = getgroups(n, grupos.data());
  return m > 0 && std::find(grupos.begin(), grupos.begin() + m, grupo) != grupos.begin() + m;
}

}  // namespace

bool escribible_por_sus_permisos(const struct stat& st) {
  const uid_t yo = geteuid();
  if (yo == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (st.st_uid == yo) return (st.st_mode & S_IWUSR) != 0;
  if (en_el_grupo(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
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
  sigprocmask(SIG_BLOCK, &señales, &antes_);
}

señales_retenidas::~señales_retenidas() { sigprocmask(SIG_SETMASK, &antes_, nullptr); }
