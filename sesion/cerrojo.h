// The current folder's advisory lock (flock on the folder itself), which
// keeps a catalogue whole for whoever reads or rewrites it: every replace of
// files in the folder holds it exclusively from its first check to its last
// rename, and every reader of the catalogue holds it shared while it loads
// the field files, so that a reader sees one catalogue, all of the old one
// or all of the new.
#pragma once

namespace sesion {

enum class clase_cerrojo { compartido, exclusivo };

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
