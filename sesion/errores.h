// Run-time errors and the ends of the program.
//
// Every end of the program travels as a C++ exception caught at the top
// (`ejecutar_programa`, consola.h): the normal end, an error stop, the
// break, an end signal (SIGTERM, SIGHUP) and running out of memory. The top
// closes every file and
// restores the terminal, so whole dialogs can run inside a test process.
#pragma once

#include <string>
#include <string_view>

namespace sesion {

// The run-time errors, by the number the error report has always given them.
enum codigo_error : int {
  sin_error = 0,  // no error: the result of an operation that did not fail
  llamada_ilegal = 5,
  desbordamiento = 6,
  memoria_agotada = 7,
  division_por_cero = 11,
  tipo_incompatible = 13,
  numero_de_archivo_erroneo = 52,
  archivo_no_encontrado = 53,
  modo_de_archivo_erroneo = 54,
  archivo_ya_abierto = 55,
  disco_lleno = 61,
  fin_de_archivo_sobrepasado = 62,
  demasiados_archivos = 67,
  permiso_denegado = 70,
  error_de_acceso = 75,
};

// Each error's fixed English message, shown by the error report.
struct mensaje_de_codigo {
  codigo_error codigo;
  std::string_view texto;
};

inline constexpr mensaje_de_codigo mensajes_de_error[] = {
    {llamada_ilegal, "Illegal function call"},
    // a result or a read number too large for its precision, or any other
    // invalid arithmetic (zero divided by zero)
    {desbordamiento, "Overflow"},
    {memoria_agotada, "Out of memory"},
    {division_por_cero, "Division by zero"},
    // a type mark that the number does not meet
    {tipo_incompatible, "Type mismatch"},
    {numero_de_archivo_erroneo, "Bad file name or number"},
    {archivo_no_encontrado, "File not found"},
    // reading a file open for writing, or writing one open for reading
    {modo_de_archivo_erroneo, "Bad file mode"},
    {archivo_ya_abierto, "File already open"},
    {disco_lleno, "Disk full"},
    // no value left in a file, or redirected keyboard input that has run out
    {fin_de_archivo_sobrepasado, "Input past end of file"},
    {demasiados_archivos, "Too many files"},
    {permiso_denegado, "Permission denied"},
    {error_de_acceso, "Path/File access error"},
};

// The place in the source of a failing statement; the default argument
// `lugar_fuente::current()` gives the caller's place.
struct lugar_fuente {
  const char* archivo = "";
  unsigned linea = 0;
  static constexpr lugar_fuente current(const char* archivo = __builtin_FILE(),
                                        unsigned linea = __builtin_LINE()) {
    return {archivo, linea};
  }
};

// A run-time error: its code, and the place of the failing statement, shown
// in the report as "line N" and "address HHHH:HHHH". `detalle` names what
// failed for the line on standard error ("peri.txt, línea 2"), filled in by
// the layer that knows it (UTF-8; empty when no layer did).
struct error_de_ejecucion {
  codigo_error codigo;
  unsigned linea;
  unsigned direccion;
  std::string detalle = {};
};

// The end asked for by a signal (SIGTERM, SIGHUP): like the break, without
// waiting for a key.
struct terminacion_por_señal {
  int señal;
};

// The program's end without a report; `estado` is the exit status.
struct fin_del_programa {
  int estado;
};

// The user's break (Ctrl+C during a keyboard line).
struct interrupcion_de_usuario {};

// The run-time error of a failure the system reports with `numero_errno`
// (errno) when a file is opened, written, closed or replaced: 70 for access
// refused, 67 for no handle left, 61 for no room (a full disk, a quota, a
// file-size limit), 75 for anything else.
codigo_error codigo_del_sistema(int numero_errno);

// The fixed English message of an error code ("Overflow" for 6).
std::string_view mensaje_de_error(codigo_error codigo);

// The run-time error `codigo` at the place `donde`, not yet thrown.
error_de_ejecucion error_en(codigo_error codigo, lugar_fuente donde = lugar_fuente::current());

// Runs `f`; a run-time error that leaves it gets `detalle()` as what failed
// when no inner layer named it.
template <class D, class F>
decltype(auto) nombrando(D detalle, F f) {
  try {
    return f();
  } catch (error_de_ejecucion& e) {
    if (e.detalle.empty()) e.detalle = detalle();
    throw;
  }
}

// Stops the program with the error report of `codigo_error`.
[[noreturn]] void parada_por_error(codigo_error codigo,
                                   lugar_fuente donde = lugar_fuente::current());

// Ends the program normally (exit status 0) or with the given status.
[[noreturn]] void terminar_programa(int estado = 0);

}  // namespace sesion
