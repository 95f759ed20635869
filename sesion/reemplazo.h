// Replacing a file by a finished copy written beside it, and removing a file:
// the two operations with which a tool that rewrites a set of files leaves
// either the whole new set or the old set on disk, never a half of each.
#pragma once

#include <string_view>

// Renames the file `provisional` over `definitivo` (both CP437 names in the
// current directory); an existing `definitivo` is replaced in one step.
// Errors: 70 "Permission denied" when the system refuses access,
// 75 "Path/File access error" for any other failure.
// Notes:
// 1. Both files must be closed; nothing is copied, so the replacement cannot
//    be cut short by a full disk.
void reemplazar_archivo(std::string_view provisional, std::string_view definitivo);

// Removes the file `nombre` (CP437) if it exists; a missing file or a failure
// is ignored, since this only tidies up after an error stop.
void borrar_archivo(std::string_view nombre);

// Stops with 70 "Permission denied" (or 75) when `nombre` (CP437) exists and
// cannot be opened for writing, as opening it to rewrite it would; nothing
// is written and a missing file passes.
void comprobar_escribible(std::string_view nombre);
