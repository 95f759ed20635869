// The current folder's advisory lock (flock on the folder itself), which
// keeps a catalogue whole for whoever reads or rewrites it: every replace of
// files in the folder holds it exclusively from its first check to its last
// rename, and every reader of the catalogue holds it shared while it loads
// the field files, so that a reader sees one catalogue, all of the old one
// or all of the new.
#pragma once

#include <optional>
#include <string>

namespace sesion {

enum class clase_cerrojo { compartido, exclusivo };

// How long a holder waits while another process holds the folder: for ever
// unless `segundos` limits it. After a second one line on standard error
// names the holder (its command and process, from /proc/locks, when it can
// be known) and what to do, `consejo` among it ("--espera SEGUNDOS").
// Past the limit one line says so and the holder stops with 75
// "Path/File access error", before anything is read or written. While it
// waits, the break and end signals end the program as the console answers
// them (a command without the console's signals ends by them as always).
void limitar_espera_de_cerrojo(std::optional<double> segundos, std::string consejo);

// The longest wait a command's --espera SEGUNDOS takes: a day (a folder is
// held for the seconds of a replace or of a reader's first comet).
inline constexpr double segundos_de_espera_maximos = 86400;

// Holds the lock of the current folder while the object lives, waiting for
// it. Within one process the holders nest: while the process already holds
// the lock exclusively, another holder of either class changes nothing; a
// shared holder within an exclusive one is part of it, and an exclusive
// holder within a shared one makes the lock exclusive until it ends.
// Errors: the system's code for a folder that cannot be opened, 75
// "Path/File access error" when the lock cannot be taken. A shared holder
// in a folder this user may search but not open, or on a file system
// without locks, reads without the lock, as readers always could.
class cerrojo_de_carpeta {
 public:
  explicit cerrojo_de_carpeta(clase_cerrojo clase);
  ~cerrojo_de_carpeta();
  cerrojo_de_carpeta(const cerrojo_de_carpeta&) = delete;
  cerrojo_de_carpeta& operator=(const cerrojo_de_carpeta&) = delete;

 private:
  bool subio_a_exclusivo_ = false;  // this holder made a shared lock exclusive
};

}  // namespace sesion
