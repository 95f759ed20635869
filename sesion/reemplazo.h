// The one way a command rewrites a set of catalogue files: all at once or
// not at all. (graficar writes its one page or CSV by archivos_enteros.h.)
//
// Every replace in a folder holds the folder's advisory lock (flock on the
// folder itself) from its first check to its last rename, so two commands
// replacing files in one folder never interleave: the second waits.
//
// Each file of the set is written under a fresh provisional name beside it
// (`nombre.txt.nuevo-` and 16 hexadecimal digits, the same for the whole
// set), created exclusively and never through a link. Once every file of the
// set is complete and closed, each existing target is kept under a backup
// name (`nombre.txt.viejo-...`, a second link to it; a target that did not
// exist gets an empty marker `nombre.txt.ausente-...`), then the provisional
// files are renamed over their targets. A failure rolls every rename back
// and the old files take their names again; the backups are removed only
// after the last rename.
//
// A replace killed half way leaves its provisional files, backups and
// markers behind. The next replace in the folder finds them under the lock
// and restores the old set (while any provisional file of the set is left,
// some rename was not made) or, when every rename was made, removes the
// backups; it says so on standard error.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// One file of a set: the number under which its new content is written and
// its name (CP437, in the current folder).
struct archivo_reemplazado {
  int numero_archivo;
  std::string_view nombre_archivo;
};

// Rewrites the set `archivos`: takes the folder's lock, deals with what an
// earlier replace left, checks that every target may be replaced (70
// "Permission denied" for a target the user could not write or, in a sticky
// folder, could not rename; 75 "Path/File access error" for a folder; both
// before anything is written), creates every provisional file under its
// number (with the mode of the file it will replace), runs `escribir`,
// closes every file of the set and replaces the targets all at once.
// Notes:
// 1. Any stop before the renames closes the set's files, removes their
//    provisional files and goes on with the stop: nothing changed.
// 2. A failed rename (or backup) rolls back the renames already made and
//    stops with its error (70, 75): nothing changed. Should the roll-back
//    itself fail, standard error names each file left and what to do.
void escribir_y_reemplazar(std::span<const archivo_reemplazado> archivos,
                           const std::function<void()>& escribir);
