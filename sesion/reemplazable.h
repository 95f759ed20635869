// What every replace of a file shares, whether it rewrites a catalogue set
// (reemplazo.h) or one page (archivos_enteros.h): who may replace a target,
// the flush of a file and of its folder, and the signals held while the
// renames are made.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace sesion {

// Whether the mode bits of `st` let this process write the file: the
// owner's, the group's or the others' write bit, whichever class the
// process falls in. For root, any write bit: root is refused a file that
// nobody may write (0444), as every other user is.
bool escribible_por_sus_permisos(const struct stat& st);

// The folder of the path `ruta` ("." for a bare name) and its last part.
std::string carpeta_de(const std::string& ruta);
std::string nombre_de(const std::string& ruta);

// Links followed at most, as the system itself follows them.
inline constexpr int enlaces_maximos = 40;

// What the link `ruta` points to, as a path from the same place `ruta` is
// named from (a relative target is taken from the link's folder); empty
// when `ruta` is not a link.
std::string destino_del_enlace(const std::string& ruta);

// `ruta` with the links of its last part followed to the file they name
// (which may not exist yet); ELOOP in `error` for a loop of links.
std::string seguir_enlaces(const std::string& ruta, int& error);

// Writes all of `datos` to `fd`, again after an interrupted or short write;
// false with errno set on failure.
bool escribir_todo(int fd, std::string_view datos);

// fsync of the folder `carpeta` (a path), so that the renames made in it
// survive a crash; 0 or the errno.
int sincronizar_carpeta(const std::string& carpeta);

// The break and end signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) held while
// the object lives: one that comes meanwhile is delivered when it ends,
// once the files it guards are whole.
class señales_retenidas {
 public:
  señales_retenidas();
  ~señales_retenidas();
  señales_retenidas(const señales_retenidas&) = delete;
  señales_retenidas& operator=(const señales_retenidas&) = delete;

 private:
  sigset_t antes_;
};

}  // namespace sesion
