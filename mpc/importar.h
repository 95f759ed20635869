// importar_mpc: the Minor Planet Center's one-line comet list into the
// program's element catalogue (or into an "elem4.txt") in the current folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mpc {

// The whole command. Returns the exit status: 0 written; 1 no comet to write
// (none read, or none left by the selection), nothing written; 2 a wrong
// command line; 3 the list cannot be read or the files cannot be written,
// nothing replaced.
//
// The arguments are the words after the command's name; the summary goes
// to `salida`, every diagnostic to `errores`. Run by the command kit
// (`ejecutar_orden`), which closes the standard output.
int importar_mpc(const std::vector<std::string>& argumentos, std::ostream& salida,
                 std::ostream& errores);

}  // namespace mpc
