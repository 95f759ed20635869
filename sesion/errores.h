// Run-time errors and the ends of the program.
//
// Every end of the program travels as a C++ exception caught at the top
// (`ejecutar_programa`, consola.h): the normal end, an error stop and the
// break. The top closes every file and
// restores the terminal, so whole dialogs can run inside a test process.
#pragma once

#include <string_view>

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
// in the report as "line N" and "address HHHH:HHHH".
struct error_de_ejecucion {
  int codigo;
  unsigned linea;
  unsigned direccion;
};

// The program's end without a report; `estado` is the exit status.
struct fin_del_programa {
  int estado;
};

// The user's break (Ctrl+C during a keyboard line).
struct interrupcion_de_usuario {};

// The fixed English message of an error code ("Overflow" for 6).
std::string_view mensaje_de_error(int codigo_error);

// Stops the program with the error report of `codigo_error`.
[[noreturn]] void parada_por_error(int codigo_error,
                                   lugar_fuente donde = lugar_fuente::current());

// Ends the program normally (exit status 0) or with the given status.
[[noreturn]] void terminar_programa(int estado = 0);
