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
#include <string>
#include <utility>
#include <vector>

#include "sesion/archivos.h"
#include "sesion/avisos.h"
#include "sesion/cerrojo.h"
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

// The record's lines: its title; one line per file, "1 ", the old file's
// device and inode and the target's name for a target that existed, "0 "
// and its name for one that did not; the end of the list; as each
// provisional file is made, "nuevo ", its place, its device and its inode;
// and, once every new file is complete, the line that says the renames
// have begun. A recovery touches a backup or a provisional file only when
// it is the very file the record names (a file planted under such a name
// is another), and targets only in the record's folder or through its
// links. Records of the first version, without the files' identities,
// are reported and left alone.
constexpr std::string_view titulo_registro = "reemplazo de archivos 2\n";
constexpr std::string_view titulo_registro_antiguo = "reemplazo de archivos 1\n";
constexpr std::string_view fin_de_lista = "fin\n";
constexpr std::string_view prefijo_nuevo = "nuevo ";
constexpr std::string_view linea_instalando = "instalando\n";

// A file by its device and inode; `conocida` false when not known.
struct identidad {
  dev_t dispositivo = 0;
  ino_t inodo = 0;
  bool conocida = false;
};

identidad identidad_de(const struct stat& st) { return {st.st_dev, st.st_ino, true}; }

// One file of a set in progress, by its names on disk (UTF-8).
struct pieza {
  std::string destino;
  std::string provisional;
  std::string copia;  // the old file, while the set is replaced
  bool existia = false;
  identidad vieja;        // the old target, which its backup is a link to
  identidad nueva;        // the provisional file, which becomes the target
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
  const std::string carpeta =
      p.destino.find('/') == std::string::npos ? "" : carpeta_de(p.destino) + "/";
  const std::string cola = marca + "-" + std::to_string(lugar);
  p.provisional = carpeta + std::string(prefijo_provisional) + cola;
  p.copia = carpeta + std::string(prefijo_copia) + cola;
}

int crear_exclusivo(const std::string& ruta, mode_t modo = 0666) {
  return ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
}

void borrar(const std::string& ruta) { ::unlink(ruta.c_str()); }

// Whether `ruta` is the file `id` of this user (not a folder): the only
// files a recovery touches.
bool es_propio(const std::string& ruta, const identidad& id) {
  struct stat st {};
  return id.conocida && lstat(ruta.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
         st.st_uid == geteuid() && st.st_dev == id.dispositivo && st.st_ino == id.inodo;
}

// Stops when the target of `p` may not be replaced by this user: a folder,
// one whose mode bits let this user not write it (root included), or in a
// sticky folder a file that neither the file nor the folder lets this user
// rename. Notes the old file's mode and owner.
void comprobar_reemplazable(pieza& p) {
  if (p.destino.find('\n') != std::string::npos) parada_por_error(error_de_acceso);
  struct stat carpeta {};
  if (stat(carpeta_de(p.destino).c_str(), &carpeta) != 0)
    parada_por_error(codigo_del_sistema(errno));
  struct stat st {};
  if (lstat(p.destino.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    parada_por_error(codigo_del_sistema(errno));
  }
  p.existia = true;
  p.vieja = identidad_de(st);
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

std::string texto_de(const identidad& id) {
  return std::to_string(static_cast<unsigned long long>(id.dispositivo)) + " " +
         std::to_string(static_cast<unsigned long long>(id.inodo));
}

std::string texto_del_registro(const std::vector<pieza>& piezas) {
  std::string t(titulo_registro);
  for (const pieza& p : piezas)
    t += (p.existia ? "1 " + texto_de(p.vieja) + " " : std::string("0 ")) + p.destino + "\n";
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

// Adds `linea` to the record, flushed to the disk when `al_disco`; false on
// failure.
bool anotar(const std::string& marca, std::string_view linea, bool al_disco) {
  const int fd =
      ::open(nombre_registro(marca).c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool bien = escribir_todo(fd, linea) && (!al_disco || ::fsync(fd) == 0);
  ::close(fd);
  return bien;
}

// Notes in the record that the renames begin (and, with it, every
// provisional file's identity reaches the disk); false on failure.
bool marcar_instalando(const std::string& marca) { return anotar(marca, linea_instalando, true); }

void cerrar_descriptores(std::vector<pieza>& piezas) {
  for (pieza& p : piezas)
    if (p.fd >= 0) ::close(p.fd), p.fd = -1;
}

// Gives the new file `fd` the old file's mode (and, for root, its owner).
void dar_modo(const pieza& p, int fd) {
  if (!p.con_modo) return;
  if (geteuid() == 0 && fchown(fd, p.dueño, p.grupo) != 0) {
    // Root keeps its own ownership where the old one cannot be given.
  }
  fchmod(fd, p.modo);
}

// Notes the identity of the provisional file `fd` of place `lugar` in the
// record; false with errno set.
bool anotar_nueva(pieza& p, int fd, const std::string& marca, std::size_t lugar) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  p.nueva = identidad_de(st);
  const std::string linea =
      std::string(prefijo_nuevo) + std::to_string(lugar) + " " + texto_de(p.nueva) + "\n";
  if (anotar(marca, linea, false)) return true;
  if (!errno) errno = ENOSPC;
  return false;
}

// Creates the provisional file of place `lugar`, with the old file's mode,
// its identity noted in the record before it has its name (an unnamed file
// then linked where the file system allows it, else named at once): a
// replace killed at any point leaves no provisional file its record does
// not identify, or at worst, without unnamed files, the one being made.
// Its number, or -1 with errno set (EEXIST: the name is taken).
int crear_provisional(pieza& p, const std::string& marca, std::size_t lugar) {
  int fd = ::open(carpeta_de(p.provisional).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    dar_modo(p, fd);
    const std::string propio = "/proc/self/fd/" + std::to_string(fd);
    if (anotar_nueva(p, fd, marca, lugar) &&
        ::linkat(AT_FDCWD, propio.c_str(), AT_FDCWD, p.provisional.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return fd;
    const int error = errno;
    ::close(fd);
    if (error == EEXIST || error == ENOSPC || error == EDQUOT) return errno = error, -1;
  }
  fd = crear_exclusivo(p.provisional);
  if (fd < 0) return -1;
  dar_modo(p, fd);
  if (anotar_nueva(p, fd, marca, lugar)) return fd;
  const int error = errno;
  ::close(fd);
  borrar(p.provisional);
  errno = error;
  return -1;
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
      if ((piezas[creados].fd = crear_provisional(piezas[creados], marca, creados)) < 0) {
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
      if (std::rename(piezas[renombres].provisional.c_str(), piezas[renombres].destino.c_str()) !=
          0) {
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
  if (sin_sincronizar)
    avisar(
        "los archivos se han reemplazado, pero la carpeta no se ha podido "
        "llevar al disco (" +
        std::string(std::strerror(sin_sincronizar)) + ")");
}

// A record left by an interrupted replace, as read back: its mark, its
// files, and whether the renames had begun; `rechazo` says why it is left
// alone when it is (then nothing it names is touched).
struct registro_leido {
  std::string marca;
  std::vector<pieza> piezas;
  bool instalando = false;
  std::string rechazo;
};

bool es_marca(std::string_view t) {
  if (t.size() != cifras_de_marca) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// A whole number in decimal digits at the start of `t`, and the blank after
// it, taken off `t`; false when there is none.
bool tomar_numero(std::string_view& t, unsigned long long& v) {
  std::size_t k = 0;
  v = 0;
  for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k) {
    if (v > (~0ull - 9) / 10) return false;
    v = v * 10 + static_cast<unsigned long long>(t[k] - '0');
  }
  if (k == 0 || k >= t.size() || t[k] != ' ') return false;
  t.remove_prefix(k + 1);
  return true;
}

bool tomar_identidad(std::string_view& t, identidad& id) {
  unsigned long long d = 0, i = 0;
  if (!tomar_numero(t, d) || !tomar_numero(t, i)) return false;
  id = {static_cast<dev_t>(d), static_cast<ino_t>(i), true};
  return true;
}

// One file's line of the list (without its line end) into `p`.
bool leer_linea_de_pieza(std::string_view linea, pieza& p) {
  if (linea.size() < 3 || (linea[0] != '0' && linea[0] != '1') || linea[1] != ' ') return false;
  p.existia = linea[0] == '1';
  linea.remove_prefix(2);
  if (p.existia && !tomar_identidad(linea, p.vieja)) return false;
  if (linea.empty()) return false;
  p.destino = std::string(linea);
  return true;
}

// One "nuevo" line (without its prefix and line end) into `r`.
bool leer_linea_nuevo(std::string_view linea, registro_leido& r) {
  const std::string con_blanco = std::string(linea) + " ";  // each number ends in a blank
  std::string_view t = con_blanco;
  unsigned long long lugar = 0;
  identidad id;
  if (!tomar_numero(t, lugar) || !tomar_identidad(t, id) || !t.empty()) return false;
  if (lugar >= r.piezas.size()) return false;
  r.piezas[lugar].nueva = id;  // a later line (a second try at the file) holds
  return true;
}

// The record's text into `r`; false when it is not a record of this path.
// A line cut short was being written when the replace was killed: it is
// the last.
bool interpretar_registro(std::string_view t, registro_leido& r) {
  if (t.starts_with(titulo_registro_antiguo)) {
    r.rechazo =
        "es de una versi\u00f3n anterior del programa, que no anotaba qu\u00e9 archivos eran suyos";
    return true;
  }
  if (!t.starts_with(titulo_registro)) return false;
  t.remove_prefix(titulo_registro.size());
  for (std::size_t k = 0;; ++k) {
    if (t.starts_with(fin_de_lista)) break;
    const std::size_t fin = t.find('\n');
    if (fin == std::string_view::npos) {
      // Cut short in its list (a kill can stop a write at a page's end):
      // the replace was killed as it created its record, before any other
      // file of it existed; only the record goes.
      r.piezas.clear();
      return true;
    }
    pieza p;
    if (!leer_linea_de_pieza(t.substr(0, fin), p)) return false;
    nombrar(p, r.marca, k);
    r.piezas.push_back(std::move(p));
    t.remove_prefix(fin + 1);
  }
  t.remove_prefix(fin_de_lista.size());
  while (!t.empty()) {
    const std::size_t fin = t.find('\n');
    if (fin == std::string_view::npos)
      return linea_instalando.starts_with(t) || prefijo_nuevo.starts_with(t) ||
             t.starts_with(prefijo_nuevo);
    const std::string_view linea = t.substr(0, fin + 1);
    t.remove_prefix(fin + 1);
    if (linea == linea_instalando) {
      r.instalando = true;
      return t.empty();
    }
    if (!linea.starts_with(prefijo_nuevo)) return false;
    const std::string_view numeros =
        linea.substr(prefijo_nuevo.size(), linea.size() - prefijo_nuevo.size() - 1);
    if (!leer_linea_nuevo(numeros, r)) return false;
  }
  return true;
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
    if (!nombre.starts_with(prefijo_registro) || !es_marca(nombre.substr(prefijo_registro.size())))
      continue;
    if (auto r = leer_registro_de(std::string(nombre))) registros.push_back(std::move(*r));
  }
  closedir(d);
  return registros;
}

// The files the folder's links lead to: the only targets outside the
// folder that a replace in it can have had.
std::vector<std::string> destinos_de_enlaces() {
  std::vector<std::string> destinos;
  DIR* d = opendir(".");
  if (!d) return destinos;
  while (dirent* e = readdir(d)) {
    struct stat st {};
    if (lstat(e->d_name, &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    int error = 0;
    std::string destino = seguir_enlaces(e->d_name, error);
    if (!error) destinos.push_back(std::move(destino));
  }
  closedir(d);
  return destinos;
}

// Whether `destino` is a target a replace in this folder can have had: a
// name in the folder, or where one of its links leads.
bool destino_de_esta_carpeta(const std::string& destino, const std::vector<std::string>& enlaces) {
  if (destino.find('/') == std::string::npos && destino != "." && destino != "..") return true;
  return std::ranges::find(enlaces, destino) != enlaces.end();
}

// Why the record `r` must be left alone, or empty.
std::string motivo_para_dejarlo(const registro_leido& r) {
  if (!r.rechazo.empty()) return r.rechazo;
  const std::vector<std::string> enlaces = destinos_de_enlaces();
  for (const pieza& p : r.piezas)
    if (!destino_de_esta_carpeta(p.destino, enlaces))
      return "nombra '" + p.destino +
             "', que no est\u00e1 en esta carpeta ni es adonde lleva "
             "uno de sus enlaces";
  return "";
}

std::string lista_de(const std::vector<pieza>& piezas, bool existian) {
  std::string t;
  for (const pieza& p : piezas)
    if (p.existia == existian) t += (t.empty() ? "" : ", ") + p.destino;
  return t;
}

// Gives the target of `p` back its old file after a replace killed during
// its renames: the backup (when it is the old file) over the target; a
// target that did not exist goes when it is the new file. False after a
// message when it cannot.
bool devolver_recuperado(const pieza& p) {
  if (!p.existia) {
    if (es_propio(p.destino, p.nueva)) borrar(p.destino);
    return true;
  }
  if (!es_propio(p.copia, p.vieja)) return true;  // its backup was not made: left as it was
  return devolver(p, true);
}

// One interrupted replace, by its record; false when it is left alone
// (after a message). Before the renames began only its provisional files
// go. After: while a provisional file is left, some rename was not made,
// and the old set is restored; otherwise every rename was made and only
// the backups go. No other file is touched: the names come from the
// record, and each file is the one the record identifies.
bool recuperar(const registro_leido& r) {
  const std::string registro = nombre_registro(r.marca);
  if (const std::string motivo = motivo_para_dejarlo(r); !motivo.empty()) {
    avisar(
        "el registro de un reemplazo de archivos interrumpido, " + registro + ", " + motivo +
        ": no se toca ni \u00e9l ni nada de lo que nombra; si los archivos que nombra est\u00e1n "
        "bien, b\u00f3rrelo");
    return false;
  }
  const bool a_medias = std::ranges::any_of(
      r.piezas, [](const pieza& p) { return es_propio(p.provisional, p.nueva); });
  if (!r.instalando) {
    for (const pieza& p : r.piezas)
      if (es_propio(p.provisional, p.nueva)) borrar(p.provisional);
    borrar(registro);
    return true;
  }
  if (!a_medias) {
    bool borradas = false;
    for (const pieza& p : r.piezas)
      if (p.existia && es_propio(p.copia, p.vieja)) borrar(p.copia), borradas = true;
    borrar(registro);
    if (borradas)
      avisar("un reemplazo de archivos anterior en esta carpeta (" + r.marca +
             ") termin\u00f3 sin borrar sus copias; se han borrado");
    return true;
  }
  for (const pieza& p : r.piezas)
    if (!devolver_recuperado(p)) parada_por_error(error_de_acceso);
  for (const pieza& p : r.piezas)
    if (es_propio(p.provisional, p.nueva)) borrar(p.provisional);
  borrar(registro);
  const std::string viejos = lista_de(r.piezas, true), nuevos = lista_de(r.piezas, false);
  avisar("un reemplazo de archivos anterior en esta carpeta (" + r.marca +
         ") se interrumpi\u00f3 a medias; se ha devuelto el conjunto anterior" +
         (viejos.empty() ? "" : " (" + viejos + ")") +
         (nuevos.empty() ? "" : "; se han quitado los que no exist\u00edan (" + nuevos + ")"));
  return true;
}

// Recovers every interrupted replace of the folder; false when a record is
// left (after its message). The caller holds the lock exclusively.
bool recuperar_todos() {
  bool todos = true;
  for (const registro_leido& r : buscar_registros()) todos = recuperar(r) && todos;
  return todos;
}

}  // namespace

void escribir_y_reemplazar(std::span<const archivo_reemplazado> archivos,
                           const std::function<void()>& escribir) {
  cerrojo_de_carpeta cerrojo(clase_cerrojo::exclusivo);
  recuperar_todos();  // a record left alone is reported; the new set is whole by itself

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

lectura_entera::lectura_entera() : cerrojo_(clase_cerrojo::compartido) {
  if (buscar_registros().empty()) return;
  bool recuperados = false;
  {
    cerrojo_de_carpeta exclusivo(clase_cerrojo::exclusivo);
    recuperados = recuperar_todos();
  }
  if (recuperados) return;
  avisar(
      "no se lee el cat\u00e1logo de esta carpeta mientras quede ese registro: sus archivos "
      "pueden ser en parte de un conjunto y en parte de otro");
  parada_por_error(error_de_acceso);
}

}  // namespace sesion
