// Test support: temporary working folders, in-process dialogs with a scripted
// console, and the real executables run through standard input.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace apoyo {

// A fresh temporary folder that becomes the current directory for the life
// of the object; the previous directory is restored and the folder removed.
class carpeta_temporal {
 public:
  carpeta_temporal();
  ~carpeta_temporal();
  carpeta_temporal(const carpeta_temporal&) = delete;
  carpeta_temporal& operator=(const carpeta_temporal&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
  std::filesystem::path anterior_;
};

struct resultado {
  int estado = -1;       // exit status
  std::string pantalla;  // what the screen showed (UTF-8)
  std::string errores;   // standard error (processes only)
};

// Runs `programa` in this process as the whole program against `entrada`.
resultado ejecutar_guion(const std::function<void()>& programa, const std::string& entrada);

// Runs an executable in the current directory with `entrada` as its
// standard input (not a terminal).
// With `sin_privilegios`, a process started by root runs as the user nobody,
// so that permission bits hold for it.
resultado ejecutar_proceso(const std::string& binario, const std::vector<std::string>& argumentos,
                           const std::string& entrada, bool sin_privilegios = false);

// Makes the current folder read-only for everyone (and readable, so that an
// unprivileged process can enter it).
void carpeta_de_solo_lectura();

// The code of the run-time error that `f` stops with, or 0 when it returns.
int codigo_de(const std::function<void()>& f);

// Closes every numbered file, dropping any error (for fixtures' tear-down).
void cerrar_sin_informe();

// Whole-file bytes; a missing file reads as "<ausente>".
std::string leer_bytes(const std::filesystem::path& ruta);
void escribir_bytes(const std::filesystem::path& ruta, const std::string& bytes);

// The bytes of the file whose CP437 name is `nombre` in the current folder
// ("<ausente>" when missing), and writing them.
std::string leer(std::string_view nombre);
void escribir(std::string_view nombre, const std::string& bytes);

// The names in the current folder (UTF-8, as on disk).
std::set<std::string> nombres_en_carpeta();

// The CP437 names of the eleven catalogue files.
std::vector<std::string_view> nombres_del_catalogo();

// Lines joined by CR LF, each ended by CR LF (the program's file form).
std::string lineas_crlf(const std::vector<std::string>& lineas);

}  // namespace apoyo
