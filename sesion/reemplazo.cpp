#include "sesion/reemplazo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

namespace {

// The names of a set's files in progress: the target's name, one of these
// and the set's mark of `cifras_de_marca` hexadecimal digits.
constexpr std::string_view sufijo_provisional = ".nuevo-";
constexpr std::string_view sufijo_copia = ".viejo-";
constexpr std::string_view sufijo_ausente = ".ausente-";
constexpr std::size_t cifras_de_marca = 16;
constexpr int intentos_de_marca = 100;

// One file of a set in progress, by its names on disk (UTF-8).
struct pieza {
  std::string destino;
  std::string provisional;
  std::string copia;    // the old file, while the set is replaced
  std::string ausente;  // the marker of a target that did not exist
  bool existia = false;
  bool con_modo = false;  // `modo` is the old file's, to be kept
  mode_t modo = 0;
};

// The folder's advisory lock, held while the object lives.
struct cerrojo_de_carpeta {
  int fd;
  cerrojo_de_carpeta() : fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd < 0) parada_por_error(codigo_del_sistema(errno));
    while (flock(fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      parada_por_error(error_de_acceso);
    }
  }
  ~cerrojo_de_carpeta() { ::close(fd); }
  cerrojo_de_carpeta(const cerrojo_de_carpeta&) = delete;
  cerrojo_de_carpeta& operator=(const cerrojo_de_carpeta&) = delete;
};

std::string marca_nueva() {
  std::uint64_t v = 0;
  if (getrandom(&v, sizeof v, 0) != static_cast<ssize_t>(sizeof v))
    v = static_cast<std::uint64_t>(std::time(nullptr)) * 2654435761u ^
        static_cast<std::uint64_t>(getpid()) << 32 ^ reinterpret_cast<std::uintptr_t>(&v);
  char t[cifras_de_marca + 1];
  std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(v));
  return t;
}

void nombrar(pieza& p, const std::string& marca) {
  p.provisional = p.destino + std::string(sufijo_provisional) + marca;
  p.copia = p.destino + std::string(sufijo_copia) + marca;
  p.ausente = p.destino + std::string(sufijo_ausente) + marca;
}

int crear_exclusivo(const std::string& ruta) {
  return ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

void borrar(const std::string& ruta) { ::unlink(ruta.c_str()); }

// Stops when the target of `p` may not be replaced by this user: one that
// cannot be written, a folder, or in a sticky folder a file that neither the
// file nor the folder lets this user rename. Notes the old file's mode.
void comprobar_reemplazable(pieza& p, const struct stat& carpeta) {
  struct stat st {};
  if (lstat(p.destino.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    parada_por_error(codigo_del_sistema(errno));
  }
  p.existia = true;
  if (S_ISDIR(st.st_mode)) parada_por_error(error_de_acceso);
  if (faccessat(AT_FDCWD, p.destino.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    parada_por_error(codigo_del_sistema(errno));
  const uid_t yo = geteuid();
  if ((carpeta.st_mode & S_ISVTX) && yo != 0 && st.st_uid != yo && carpeta.st_uid != yo)
    parada_por_error(permiso_denegado);
  p.con_modo = S_ISREG(st.st_mode);
  p.modo = st.st_mode & 07777;
}

// Creates every provisional file exclusively under one fresh mark and opens
// it as its number. A name taken (a file or a link planted there) means a
// new mark for the whole set.
void crear_provisionales(std::span<const archivo_reemplazado> archivos, std::vector<pieza>& piezas) {
  for (int intento = 0; intento < intentos_de_marca; ++intento) {
    const std::string marca = marca_nueva();
    std::vector<int> creados;
    int error = 0;
    for (pieza& p : piezas) {
      nombrar(p, marca);
      int fd = crear_exclusivo(p.provisional);
      if (fd < 0) {
        error = errno;
        break;
      }
      if (p.con_modo) fchmod(fd, p.modo);
      creados.push_back(fd);
    }
    if (error) {
      for (std::size_t k = 0; k < creados.size(); ++k) {
        ::close(creados[k]);
        borrar(piezas[k].provisional);
      }
      if (error == EEXIST) continue;
      for (pieza& p : piezas) p.provisional.clear();  // none of them is ours
      parada_por_error(codigo_del_sistema(error));
    }
    for (std::size_t k = 0; k < piezas.size(); ++k)
      adoptar_archivo(std::string(archivos[k].nombre_archivo) + std::string(sufijo_provisional) +
                          marca,
                      archivos[k].numero_archivo, creados[k]);
    return;
  }
  for (pieza& p : piezas) p.provisional.clear();
  parada_por_error(error_de_acceso);
}

// Closes the set's files and removes their provisional files. A second
// error while closing is dropped: the stop already under way is reported.
void descartar(std::span<const archivo_reemplazado> archivos, const std::vector<pieza>& piezas) {
  for (const archivo_reemplazado& a : archivos) {
    try {
      cerrar_archivo(a.numero_archivo);
    } catch (...) {
    }
  }
  for (const pieza& p : piezas)
    if (!p.provisional.empty()) borrar(p.provisional);
}

// Keeps the old file of `p` under its backup name (a second link, or the
// file itself moved there), or marks that there was none; 0 or the error.
int guardar_copia(const pieza& p) {
  if (!p.existia) {
    int fd = crear_exclusivo(p.ausente);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
  }
  if (::linkat(AT_FDCWD, p.destino.c_str(), AT_FDCWD, p.copia.c_str(), 0) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  if (::renameat2(AT_FDCWD, p.destino.c_str(), AT_FDCWD, p.copia.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  return errno;
}

// Gives the old file of `p` its name back (after the new one took it, when
// `renombrado`); false after a message when it cannot.
bool devolver(const pieza& p, bool renombrado) {
  if (!p.existia) {
    if (renombrado) borrar(p.destino);
    borrar(p.ausente);
    return true;
  }
  if (std::rename(p.copia.c_str(), p.destino.c_str()) != 0) {
    avisar("no se puede devolver a " + p.destino + " su contenido anterior (" +
           std::strerror(errno) + "): est\u00e1 en " + p.copia + "; ren\u00f3mbrelo a " +
           p.destino + " a mano");
    return false;
  }
  borrar(p.copia);  // left when the copy was a second link to the same file
  return true;
}

// Undoes a replace that failed after `copias` backups and `renombres`
// renames: every old file takes its name back.
void deshacer(const std::vector<pieza>& piezas, std::size_t copias, std::size_t renombres) {
  for (std::size_t k = 0; k < copias; ++k) devolver(piezas[k], k < renombres);
  for (const pieza& p : piezas) borrar(p.provisional);
}

void instalar(const std::vector<pieza>& piezas) {
  std::size_t copias = 0, renombres = 0;
  int error = 0;
  for (; copias < piezas.size(); ++copias)
    if ((error = guardar_copia(piezas[copias])) != 0) break;
  if (!error)
    for (; renombres < piezas.size(); ++renombres)
      if (std::rename(piezas[renombres].provisional.c_str(),
                      piezas[renombres].destino.c_str()) != 0) {
        error = errno;
        break;
      }
  if (error) {
    deshacer(piezas, copias, renombres);
    parada_por_error(codigo_del_sistema(error));
  }
  for (const pieza& p : piezas) borrar(p.existia ? p.copia : p.ausente);
}

// What an earlier replace left in the folder: its files by mark, each with
// its target and kind.
struct resto {
  std::string nombre;
  std::string destino;
  std::string_view sufijo;
};

bool es_marca(std::string_view t) {
  if (t.size() != cifras_de_marca) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The mark of `nombre` when it is a file of a replace in progress.
std::string marca_de(std::string_view nombre, resto& r) {
  if (nombre.size() <= cifras_de_marca) return "";
  const std::string_view marca = nombre.substr(nombre.size() - cifras_de_marca);
  if (!es_marca(marca)) return "";
  const std::string_view resto_nombre = nombre.substr(0, nombre.size() - cifras_de_marca);
  for (std::string_view s : {sufijo_provisional, sufijo_copia, sufijo_ausente}) {
    if (resto_nombre.size() > s.size() && resto_nombre.ends_with(s)) {
      r.nombre = std::string(nombre);
      r.destino = std::string(resto_nombre.substr(0, resto_nombre.size() - s.size()));
      r.sufijo = s;
      return std::string(marca);
    }
  }
  return "";
}

// The leftovers of this user's interrupted replaces, by mark.
std::map<std::string, std::vector<resto>> buscar_restos() {
  std::map<std::string, std::vector<resto>> restos;
  DIR* d = opendir(".");
  if (!d) return restos;
  while (dirent* e = readdir(d)) {
    resto r;
    const std::string marca = marca_de(e->d_name, r);
    struct stat st {};
    if (marca.empty() || lstat(e->d_name, &st) != 0 || S_ISDIR(st.st_mode) ||
        st.st_uid != geteuid())
      continue;
    restos[marca].push_back(std::move(r));
  }
  closedir(d);
  return restos;
}

std::string lista_de(const std::vector<resto>& restos, std::string_view sufijo) {
  std::string t;
  for (const resto& r : restos)
    if (r.sufijo == sufijo) t += (t.empty() ? "" : ", ") + r.destino;
  return t;
}

bool queda_provisional(const std::vector<resto>& restos, const std::string& destino) {
  for (const resto& r : restos)
    if (r.sufijo == sufijo_provisional && r.destino == destino) return true;
  return false;
}

// One interrupted replace: while a provisional file is left, some rename was
// not made, and the old set is restored; otherwise every rename was made and
// only the backups go.
void recuperar(const std::string& marca, const std::vector<resto>& restos) {
  const bool a_medias = std::ranges::any_of(
      restos, [](const resto& r) { return r.sufijo == sufijo_provisional; });
  const std::string viejos = lista_de(restos, sufijo_copia);
  if (!a_medias) {
    for (const resto& r : restos) borrar(r.nombre);
    avisar("un reemplazo de archivos anterior en esta carpeta (" + marca +
           ") termin\u00f3 sin borrar sus copias; se han borrado");
    return;
  }
  for (const resto& r : restos) {
    if (r.sufijo == sufijo_provisional) continue;
    pieza p;
    p.destino = r.destino;
    p.existia = r.sufijo == sufijo_copia;
    (p.existia ? p.copia : p.ausente) = r.nombre;
    if (!devolver(p, !queda_provisional(restos, r.destino))) parada_por_error(error_de_acceso);
  }
  for (const resto& r : restos)
    if (r.sufijo == sufijo_provisional) borrar(r.nombre);
  const std::string nuevos = lista_de(restos, sufijo_ausente);
  avisar("un reemplazo de archivos anterior en esta carpeta (" + marca +
         ") se interrumpi\u00f3 a medias; se ha devuelto el conjunto anterior" +
         (viejos.empty() ? "" : " (" + viejos + ")") +
         (nuevos.empty() ? "" : "; se han quitado los que no exist\u00edan (" + nuevos + ")"));
}

}  // namespace

void escribir_y_reemplazar(std::span<const archivo_reemplazado> archivos,
                           const std::function<void()>& escribir) {
  cerrojo_de_carpeta cerrojo;
  for (const auto& [marca, restos] : buscar_restos()) recuperar(marca, restos);

  struct stat carpeta {};
  if (fstat(cerrojo.fd, &carpeta) != 0) parada_por_error(error_de_acceso);
  std::vector<pieza> piezas(archivos.size());
  for (std::size_t k = 0; k < archivos.size(); ++k) {
    piezas[k].destino = nombre_en_disco(archivos[k].nombre_archivo);
    comprobar_reemplazable(piezas[k], carpeta);
  }
  try {
    crear_provisionales(archivos, piezas);
    escribir();
    for (const archivo_reemplazado& a : archivos) cerrar_archivo(a.numero_archivo);
  } catch (...) {
    descartar(archivos, piezas);
    throw;
  }
  instalar(piezas);
}
