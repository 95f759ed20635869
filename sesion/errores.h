// Run-time errors and the ends of the program.
//
// Every end of the program travels as a C++ exception caught at the top
// (`ejecutar_programa`, consola.h): the normal end, an error stop, the break
// and the orbit solver's "FUERA DE LIMITE". The top closes every file and
// restores the terminal, so whole dialogs can run inside a test process.
#pragma once

#include <source_location>
#include <string_view>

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

// The orbit solver cannot place the comet: the run ends with
// "FUERA DE LIMITE" on the screen, the log closed, exit status 0.
struct fuera_de_limite {};

// The user's break (Ctrl+C during a keyboard line).
struct interrupcion_de_usuario {};

// The fixed English message of an error code ("Overflow" for 6).
std::string_view mensaje_de_error(int codigo_error);

// Stops the program with the error report of `codigo_error`.
[[noreturn]] void parada_por_error(
    int codigo_error, std::source_location donde = std::source_location::current());

// Ends the program normally (exit status 0) or with the given status.
[[noreturn]] void terminar_programa(int estado = 0);
