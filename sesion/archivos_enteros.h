// Whole files by their host path (UTF-8), for the commands that read a log
// and write pages: a file read whole, and a file written beside its final
// name under a provisional one and renamed over it when complete, so an
// existing file is never half replaced. A target that is not a regular file
// (a FIFO, /dev/null) is written through instead.
#pragma once

#include <string>
#include <string_view>

enum class lectura_registro {
  leido,
  ausente,   // no such file
  ilegible,  // exists but cannot be read (a folder, no permission, an I/O error)
};

// The whole file at `ruta` ("-" is standard input, read to its end) into
// `bytes`.
lectura_registro leer_archivo(const std::string& ruta, std::string& bytes);

// Writes `datos` to `ruta` ("-" is standard output). Returns an empty text
// on success, else the system's reason; then nothing at `ruta` has changed.
// Notes:
// 1. The provisional file lies in the same folder ("ruta.XXXXXX"), so the
//    rename replaces the old file in one step; it is removed on failure.
std::string escribir_archivo(const std::string& ruta, std::string_view datos);

// True when `a` and `b` name the same existing file.
bool mismo_archivo(const std::string& a, const std::string& b);
