#include "sesion/reemplazo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "sesion/archivos.h"
#include "sesion/cerrojo.h"
#include "sesion/consola.h"
#include "sesion/errores.h"
#include "sesion/reemplazable.h"

namespace sesion {

namespace {

// The names of a set in progress: its record `.reemplazo-` and the set's
// mark of `cifras_de_marca` hexadecimal digits; each file's provisional
// file and backup, `.nuevo-` or `.viejo-`, the mark, "-" and the file's
// place in the record (from 0). Short whatever the target's name, so that
// a target of the longest name the system allows can be replaced.
constexpr std::string_view prefijo_registro = ".reemplazo-";
constexpr std::string_view prefijo_provisional = ".nuevo-";
constexpr std::string_view prefijo_copia = ".viejo-";
constexpr std::size_t cifras_de_marca = 16;
constexpr int intentos_de_marca = 100;

// The record's lines: its title, one line per file ("1 " or "0 ", whether
// the target existed, and its name), the end of the list, and, once every
// new file is complete, the line that says the renames have begun.
constexpr std::string_view titulo_registro = "reemplazo de archivos 1\n";
constexpr std::string_view fin_de_lista = "fin\n";
constexpr std::string_view linea_instalando = "instalando\n";

// One file of a set in progress, by its names on disk (UTF-8).
struct pieza {
  std::string destino;
  std::string provisional;
  std::string copia;  // the old file, while the set is replaced
  bool existia = false;
  bool con_modo = false;  // `modo`, `dueño` and `grupo` are the old file's, to be kept
  mode_t modo = 0;
  uid_t dueño = 0;
  gid_t grupo = 0;
  int fd = -1;  // the provisional file, until the file layer takes it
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

std::string nombre_registro(const std::string& marca) {
  return std::string(prefijo_registro) + marca;
}

// The provisional and backup names of `p`, in its target's folder.
void nombrar(pieza& p, const std::string& marca, std::size_t lugar) {
  const std::string carpeta = p.destino.find('/') == std::string::npos ? "" : carpeta_de(p.destino) + "/";
  const std::string cola = marca + "-" + std::to_string(lugar);
  p.provisional = carpeta + std::string(prefijo_provisional) + cola;
  p.copia = carpeta + std::string(prefijo_copia) + cola;
}

int crear_exclusivo(const std::string& ruta, mode_t modo = 0666) {
  return ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
}

void borrar(const std::string& ruta) { ::unlink(ruta.c_str()); }

// Whether `ruta` is a file (not a folder) of this user: the only files a
// recovery touches.
bool es_propio(const std::string& ruta) {
  struct stat st {};
  return lstat(ruta.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// Stops when the target of `p` may not be replaced by this user: a folder,
// one whose mode bits let this user not write it (root included), or in a
// sticky folder a file that neither the file nor the folder lets this user
// rename. Notes the old file's mode and owner.
void comprobar_reemplazable(pieza& p) {
  if (p.destino.find('\n') != std::string::npos) parada_por_error(error_de_acceso);
  struct stat carpeta {};
  if (stat(carpeta_de(p.destino).c_str(), &carpeta) != 0) parada_por_error(codigo_del_sistema(errno));
  struct stat st {};
  if (lstat(p.destino.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    parada_por_error(codigo_del_sistema(errno));
  }
  p.existia = true;
  if (S_ISDIR(st.st_mode)) parada_por_error(error_de_acceso);
  if (S_ISREG(st.st_mode) && !escribible_por_sus_permisos(st)) parada_por_error(permiso_denegado);
  if (faccessat(AT_FDCWD, p.destino.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    parada_por_error(codigo_del_sistema(errno));
  const uid_t yo = geteuid();
  if ((carpeta.st_mode & S_ISVTX) && yo != 0 && st.st_uid != yo && carpeta.st_uid != yo)
    parada_por_error(permiso_denegado);
  p.con_modo = S_ISREG(st.st_mode);
  p.modo = st.st_mode & 07777;
  p.dueño = st.st_uid;
  p.grupo = st.st_gid;
}

std::string texto_del_registro(const std::vector<pieza>& piezas) {
  std::string t(titulo_registro);
  for (const pieza& p : piezas) t += (p.existia ? "1 " : "0 ") + p.destino + "\n";
  t += fin_de_lista;
  return t;
}

// Creates the record of the set under `marca`, written whole and flushed;
// 0, or the errno (EEXIST: the name is taken).
int crear_registro(const std::string& marca, const std::vector<pieza>& piezas) {
  const std::string nombre = nombre_registro(marca);
  const int fd = crear_exclusivo(nombre, 0600);
  if (fd < 0) return errno;
  const bool bien = escribir_todo(fd, texto_del_registro(piezas)) && ::fsync(fd) == 0;
  const int error = bien ? 0 : errno ? errno : ENOSPC;
  ::close(fd);
  if (!bien) borrar(nombre);
  return error;
}

// Notes in the record that the renames begin; false on failure.
bool marcar_instalando(const std::string& marca) {
  const int fd = ::open(nombre_registro(marca).c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool bien = escribir_todo(fd, linea_instalando) && ::fsync(fd) == 0;
  ::close(fd);
  return bien;
}

void cerrar_descriptores(std::vector<pieza>& piezas) {
  for (pieza& p : piezas)
    if (p.fd >= 0) ::close(p.fd), p.fd = -1;
}

// Creates one provisional file with the old file's mode (and, for root,
// its owner); its number, or -1 with errno set.
int crear_provisional(const pieza& p) {
  const int fd = crear_exclusivo(p.provisional);
  if (fd < 0) return -1;
  if (p.con_modo) {
    if (geteuid() == 0 && fchown(fd, p.dueño, p.grupo) != 0) {
      // Root keeps its own ownership where the old one cannot be given.
    }
    fchmod(fd, p.modo);
  }
  return fd;
}

// Creates the record and every provisional file exclusively under one fresh
// mark. A name taken (a file or a link planted there) means a new mark for
// the whole set. The mark, once made.
std::string crear_provisionales(std::vector<pieza>& piezas) {
  for (int intento = 0; intento < intentos_de_marca; ++intento) {
    const std::string marca = marca_nueva();
    for (std::size_t k = 0; k < piezas.size(); ++k) nombrar(piezas[k], marca, k);
    if (int e = crear_registro(marca, piezas)) {
      if (e == EEXIST) continue;
      for (pieza& p : piezas) p.provisional.clear();  // none of them is ours
      parada_por_error(codigo_del_sistema(e));
    }
    int error = 0;
    std::size_t creados = 0;
    for (; creados < piezas.size(); ++creados) {
      if ((piezas[creados].fd = crear_provisional(piezas[creados])) < 0) {
        error = errno;
        break;
      }
    }
    if (!error) return marca;
    for (std::size_t k = 0; k < creados; ++k) borrar(piezas[k].provisional);
    cerrar_descriptores(piezas);
    for (pieza& p : piezas) p.provisional.clear();
    borrar(nombre_registro(marca));
    if (error != EEXIST) parada_por_error(codigo_del_sistema(error));
  }
  for (pieza& p : piezas) p.provisional.clear();
  parada_por_error(error_de_acceso);
}

// Opens every provisional file as its number, under its target's name for
// the messages.
void adoptar(std::span<const archivo_reemplazado> archivos, std::vector<pieza>& piezas) {
  for (std::size_t k = 0; k < piezas.size(); ++k) {
    const int fd = std::exchange(piezas[k].fd, -1);
    adoptar_archivo(archivos[k].nombre_archivo, archivos[k].numero_archivo, fd);
  }
}

// Closes the set's files and removes their provisional files and the
// record. A second error while closing is dropped: the stop already under
// way is reported.
void descartar(std::span<const archivo_reemplazado> archivos, std::vector<pieza>& piezas,
               const std::string& marca) {
  for (const archivo_reemplazado& a : archivos) {
    try {
      cerrar_archivo(a.numero_archivo);
    } catch (...) {
    }
  }
  cerrar_descriptores(piezas);
  for (const pieza& p : piezas)
    if (!p.provisional.empty()) borrar(p.provisional);
  if (!marca.empty()) borrar(nombre_registro(marca));
}

// Keeps the old file of `p` under its backup name (a second link, or the
// file itself moved there); 0 or the error.
int guardar_copia(const pieza& p) {
  if (!p.existia) return 0;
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

// The backups and renames, with the break and end signals held until the
// set is whole (or rolled back), then the folder flushed and the backups
// and the record removed.
void instalar(const std::vector<pieza>& piezas, const std::string& marca) {
  señales_retenidas retenidas;
  std::size_t copias = 0, renombres = 0;
  int error = marcar_instalando(marca) ? 0 : errno ? errno : ENOSPC;
  if (!error)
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
    borrar(nombre_registro(marca));
    parada_por_error(codigo_del_sistema(error));
  }
  int sin_sincronizar = 0;
  std::vector<std::string> carpetas;
  for (const pieza& p : piezas)
    if (std::ranges::find(carpetas, carpeta_de(p.destino)) == carpetas.end())
      carpetas.push_back(carpeta_de(p.destino));
  for (const std::string& c : carpetas)
    if (int e = sincronizar_carpeta(c); e && !sin_sincronizar) sin_sincronizar = e;
  for (const pieza& p : piezas)
    if (p.existia) borrar(p.copia);
  borrar(nombre_registro(marca));
  if (sin_sincronizar) avisar("los archivos se han reemplazado, pero la carpeta no se ha podido "
                              "llevar al disco (" + std::string(std::strerror(sin_sincronizar)) + ")");
}

// A record left by an interrupted replace, as read back: its mark, its
// files, and whether the renames had begun.
struct registro_leido {
  std::string marca;
  std::vector<pieza> piezas;
  bool instalando = false;
};

bool es_marca(std::string_view t) {
  if (t.size() != cifras_de_marca) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The record's text into `r`; false when it is not a whole record of this
// path (then nothing of it was ever created but the record itself).
bool interpretar_registro(std::string_view t, registro_leido& r) {
  if (!t.starts_with(titulo_registro)) return false;
  t.remove_prefix(titulo_registro.size());
  for (std::size_t k = 0;; ++k) {
    if (t.starts_with(fin_de_lista)) {
      t.remove_prefix(fin_de_lista.size());
      // A line cut short was being written when the replace was killed:
      // the renames had not begun.
      r.instalando = t == linea_instalando;
      return linea_instalando.starts_with(t);
    }
    const std::size_t fin = t.find('\n');
    if (fin == std::string_view::npos || fin < 3 || (t[0] != '0' && t[0] != '1') || t[1] != ' ')
      return false;
    pieza p;
    p.existia = t[0] == '1';
    p.destino = std::string(t.substr(2, fin - 2));
    nombrar(p, r.marca, k);
    r.piezas.push_back(std::move(p));
    t.remove_prefix(fin + 1);
  }
}

// The record named `nombre`, when it is one of this user's: a whole record,
// or an empty file (a replace killed as it created its record). Anything
// else of that name is not this path's, and is left alone.
std::optional<registro_leido> leer_registro_de(const std::string& nombre) {
  const int fd = ::open(nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  const bool legible = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                       st.st_size < (1 << 20);
  std::string texto;
  char buf[4096];
  ssize_t n;
  while (legible && (n = ::read(fd, buf, sizeof buf)) > 0)
    texto.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  if (!legible) return std::nullopt;
  registro_leido r;
  r.marca = nombre.substr(prefijo_registro.size());
  if (texto.empty()) return r;
  if (!interpretar_registro(texto, r)) return std::nullopt;
  return r;
}

// The records of this user's interrupted replaces in the folder.
std::vector<registro_leido> buscar_registros() {
  std::vector<registro_leido> registros;
  DIR* d = opendir(".");
  if (!d) return registros;
  while (dirent* e = readdir(d)) {
    const std::string_view nombre = e->d_name;
    if (!nombre.starts_with(prefijo_registro) ||
        !es_marca(nombre.substr(prefijo_registro.size())))
      continue;
    if (auto r = leer_registro_de(std::string(nombre))) registros.push_back(std::move(*r));
  }
  closedir(d);
  return registros;
}

std::string lista_de(const std::vector<pieza>& piezas, bool existian) {
  std::string t;
  for (const pieza& p : piezas)
    if (p.existia == existian) t += (t.empty() ? "" : ", ") + p.destino;
  return t;
}

// One interrupted replace, by its record. Before the renames began only
// its provisional files go. After: while a provisional file is left, some
// rename was not made, and the old set is restored; otherwise every rename
// was made and only the backups go. No other file is touched: the names
// come from the record, never from a pattern of names in the folder.
void recuperar(const registro_leido& r) {
  const std::string registro = nombre_registro(r.marca);
  const bool a_medias = std::ranges::any_of(
      r.piezas, [](const pieza& p) { return es_propio(p.provisional); });
  if (!r.instalando) {
    for (const pieza& p : r.piezas)
      if (es_propio(p.provisional)) borrar(p.provisional);
    borrar(registro);
    return;
  }
  if (!a_medias) {
    for (const pieza& p : r.piezas)
      if (p.existia && es_propio(p.copia)) borrar(p.copia);
    borrar(registro);
    avisar("un reemplazo de archivos anterior en esta carpeta (" + r.marca +
           ") termin\u00f3 sin borrar sus copias; se han borrado");
    return;
  }
  for (const pieza& p : r.piezas) {
    if (p.existia && !es_propio(p.copia)) continue;  // its backup was not made: left as it was
    if (!devolver(p, !es_propio(p.provisional))) parada_por_error(error_de_acceso);
  }
  for (const pieza& p : r.piezas)
    if (es_propio(p.provisional)) borrar(p.provisional);
  borrar(registro);
  const std::string viejos = lista_de(r.piezas, true), nuevos = lista_de(r.piezas, false);
  avisar("un reemplazo de archivos anterior en esta carpeta (" + r.marca +
         ") se interrumpi\u00f3 a medias; se ha devuelto el conjunto anterior" +
         (viejos.empty() ? "" : " (" + viejos + ")") +
         (nuevos.empty() ? "" : "; se han quitado los que no exist\u00edan (" + nuevos + ")"));
}

}  // namespace

void escribir_y_reemplazar(std::span<const archivo_reemplazado> archivos,
                           const std::function<void()>& escribir) {
  cerrojo_de_carpeta cerrojo(clase_cerrojo::exclusivo);
  for (const registro_leido& r : buscar_registros()) recuperar(r);

  std::vector<pieza> piezas(archivos.size());
  for (std::size_t k = 0; k < archivos.size(); ++k) {
    int error = 0;
    piezas[k].destino = seguir_enlaces(nombre_en_disco(archivos[k].nombre_archivo), error);
    if (error) parada_por_error(codigo_del_sistema(error));
    comprobar_reemplazable(piezas[k]);
  }
  std::string marca;
  try {
    marca = crear_provisionales(piezas);
    adoptar(archivos, piezas);
    escribir();
    for (const archivo_reemplazado& a : archivos) cerrar_archivo_en_disco(a.numero_archivo);
  } catch (...) {
    descartar(archivos, piezas, marca);
    throw;
  }
  instalar(piezas, marca);
}

}  // namespace sesion
