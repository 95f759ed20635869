// The interactive program's answer to --help.
#pragma once

#include <string_view>

#include "sesion/orden.h"

namespace corrida {

// The help (UTF-8), one screen: what the program does, the files it reads
// and writes, where its sample catalogue is (ruta_propia), the exit
// statuses.
std::string_view ayuda_efemerides();

// The program's command line as the command kit reads it: no option but
// --help and --version, no argument.
const sesion::orden& orden_efemerides();

}  // namespace corrida
