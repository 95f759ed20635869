// The stored copy of the MPC list: what importar_mpc reads when no list is
// named, and what --descargar refreshes. Only a download ever writes it.
#pragma once

#include <string>

namespace mpc {

// The stored copy's path (ruta_lista_guardada), empty when none can be
// formed; `propia` is the list shipped with the program. Notes:
//  1. An earlier version kept the download one folder up, in
//     $XDG_DATA_HOME/efemerides/CometEls.txt. A list found there while the
//     download's own place is empty is moved into it, quietly: it is still
//     read, and still refreshed with If-Modified-Since.
//  2. That old place is also where an earlier install into ~/.local put the
//     shipped list. A file there with the bytes of `propia` is the
//     install's, not a download: it stays where it is and is not taken as
//     the stored copy, so no conditional request is made from its time.
//  3. The move never replaces a download that appears meanwhile; when it
//     cannot be made (a read-only folder), the old place is given.
std::string lista_guardada(const std::string& propia);

}  // namespace mpc
