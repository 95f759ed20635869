// The program's own files, shipped with it: the MPC list of the release
// (datos/CometEls.txt) and the sample catalogue (ejemplo/). Installed, they
// lie under <prefix>/share/efemerides; a command run from its build folder
// finds them in the source tree it was built from, which has the same
// layout.
#pragma once

#include <string>
#include <string_view>

namespace sesion {

// The path of `relativa` ("datos/CometEls.txt", "ejemplo") among the
// program's own files. Notes:
//  1. The installed copy is looked for beside the running command
//     (/proc/self/exe): <bin>/../share/efemerides/<relativa>, wherever the
//     tree was installed or unpacked; when it does not exist, the source
//     tree's <fuentes>/<relativa> is given, whether it exists or not.
//  2. The path is absolute and without "..".
std::string ruta_propia(std::string_view relativa);

}  // namespace sesion
