// The one way a command rewrites a set of catalogue files: all at once or
// not at all. (graficar writes its one page or CSV by archivos_enteros.h.)
//
// Every replace in a folder holds the folder's lock exclusively
// (cerrojo.h) from its first check to its last rename, so two commands
// replacing files in one folder never interleave, and no reader of the
// catalogue sees half a set: each waits.
//
// A replace first writes its record: a file `.reemplazo-` and 16
// hexadecimal digits (the set's mark), created exclusively and flushed,
// that lists the set's targets and whether each existed. Each file of the
// set is then written under a provisional name (`.nuevo-`, the mark, "-"
// and the file's place in the record), created exclusively and never
// through a link, and flushed to the disk once complete. The record then
// notes that the renames begin; each existing target is kept under a
// backup name (`.viejo-...`, a second link to it) and the provisional files
// are renamed over their targets, with the break and end signals held until
// the set is whole. The folder is flushed, then the backups and the record
// go. A failure rolls every rename back and the old files take their names
// again. The names are short whatever the target's: a name as long as the
// system allows can be replaced. A target named through a link is the
// link's target: it is replaced in its own folder (its provisional file
// and backup beside it), and the link stays.
//
// A replace killed half way leaves its record behind. The next replace in
// the folder finds it under the lock and, with the names the record gives
// and no others, restores the old set (while any provisional file of the
// set is left, some rename was not made) or, when every rename was made,
// removes the backups; it says so on standard error. Files that merely look
// like a replace's (a user's "notas.txt.viejo-...") are never touched.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "sesion/cerrojo.h"

namespace sesion {

// One file of a set: the number under which its new content is written and
// its name (CP437, in the current folder).
struct archivo_reemplazado {
  int numero_archivo;
  std::string_view nombre_archivo;
};

// Rewrites the set `archivos`: takes the folder's lock, deals with what an
// earlier replace left, checks that every target may be replaced (70
// "Permission denied" for a target whose mode bits let the user not write
// it, root included, or, in a sticky folder, that the user could not rename;
// 75 "Path/File access error" for a folder; both before anything is
// written), creates every provisional file under its number (with the mode,
// and for root the owner, of the file it will replace), runs `escribir`,
// closes every file of the set and replaces the targets all at once.
// Notes:
// 1. Any stop before the renames closes the set's files, removes their
//    provisional files and goes on with the stop: nothing changed.
// 2. A failed rename (or backup) rolls back the renames already made and
//    stops with its error (70, 75): nothing changed. Should the roll-back
//    itself fail, standard error names each file left and what to do.
void escribir_y_reemplazar(std::span<const archivo_reemplazado> archivos,
                           const std::function<void()>& escribir);

// A reader's hold of the folder: its lock shared while the object lives,
// and never a half-replaced set. A replace interrupted in the folder is
// recovered first, with the lock exclusive for the while, and said on
// standard error; a record that is left alone (one of an older version,
// or one naming files no replace here can have written) stops the reader
// with its message and 75 "Path/File access error", before anything is
// read. Other errors as `cerrojo_de_carpeta`'s.
class lectura_entera {
 public:
  lectura_entera();
  lectura_entera(const lectura_entera&) = delete;
  lectura_entera& operator=(const lectura_entera&) = delete;

 private:
  cerrojo_de_carpeta cerrojo_;
};

}  // namespace sesion
