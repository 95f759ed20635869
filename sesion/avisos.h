// Notes for the user on standard error, whichever part of the program says
// them: one line each, the command's name first. The console (consola.cpp)
// takes part in every note when it is in use, so that the screen and the
// notes read in order.
#pragma once

#include <string>
#include <string_view>

namespace sesion {

// One note: the command's name, ": ", `texto` (UTF-8) and a line end, on
// standard error or where the console sends it (`dirigir_avisos`).
void avisar(std::string_view texto);

// The console's part in a note: the name a note begins with, and the
// writing of its whole line (after what the screen holds; into the tests'
// scripted console instead of standard error).
struct destino_avisos {
  std::string (*nombre)() = nullptr;
  void (*escribir)(std::string_view linea) = nullptr;
};

// Every note from now on through `d`; set once by the console.
void dirigir_avisos(destino_avisos d);

}  // namespace sesion
