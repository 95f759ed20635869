// The one way a command rewrites a set of files: all at once or not at all.
//
// Each file of the set is written under a provisional name beside it (the
// name with ".nuevo" added) and takes its real name only once every file of
// the set is complete and closed. A stop before that (a full disk, a record
// cut short, a target that may not be written) leaves every existing file as
// it was and removes the provisional files.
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

// The provisional name under which `nombre_archivo` is written.
std::string nombre_provisional(std::string_view nombre_archivo);

// Rewrites the set `archivos`: checks that every target can be written
// (70 "Permission denied" or 75 "Path/File access error" otherwise, before
// anything is written), opens every provisional file for writing under its
// number, runs `escribir`, closes every file of the set and renames each
// provisional file over its target.
// Notes:
// 1. Any stop before the renames closes the set's files, removes their
//    provisional files and goes on with the stop.
// 2. A rename that fails (70, 75) stops there; a rename within one folder
//    does not fail in practice.
void escribir_y_reemplazar(std::span<const archivo_reemplazado> archivos,
                           const std::function<void()>& escribir);
