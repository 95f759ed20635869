// Today's list: the Minor Planet Center's CometEls.txt fetched over HTTPS
// and kept as the user's stored copy, which importar_mpc reads when no list
// is named. Nothing here runs unless the command line asks for a download.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace mpc {

// The MPC's address of the list.
inline constexpr std::string_view url_por_omision =
    "https://www.minorplanetcenter.net/iau/MPCORB/CometEls.txt";

// The largest list accepted, bytes: the list of 2026 holds about 0.2 MB.
inline constexpr std::size_t tamaño_maximo_lista = 32u << 20;

// The stored copy: $XDG_DATA_HOME/efemerides/descargas/CometEls.txt, or
// $HOME/.local/share/efemerides/descargas/CometEls.txt when XDG_DATA_HOME
// is unset, empty or not an absolute path. Empty when neither can be
// formed. Only a download writes there: an install, even into ~/.local,
// puts the bundled list in share/efemerides/datos/.
std::string ruta_lista_guardada();

// How long a download may take, seconds: to connect, and in all. The
// environment variable IMPORTAR_MPC_PLAZO (whole seconds, 1 or more) sets
// the total and caps the connect time; unset, 20 and 300.
struct plazos_descarga {
  long conexion = 20;
  long total = 300;
};
plazos_descarga plazos_del_entorno();

enum class fin_descarga {
  nueva,        // a complete, valid list replaced the stored copy
  sin_cambios,  // the server's list is not newer than the stored copy (304)
  fallida,      // nothing changed; `motivo` says why
};

struct resultado_descarga {
  fin_descarga fin = fin_descarga::fallida;
  std::string motivo;  // Spanish, one line, without the command's name
};

// Fetches `url` and, when the answer is a complete valid list, writes it
// over `ruta_guardada` (its folder made when missing). Notes:
//  1. Only http:// and https:// are fetched; redirects are followed (at
//     most 5) only to https, or to the URL's own scheme when it is http.
//  2. An existing stored copy sends If-Modified-Since with its modification
//     time, which is set to the server's Last-Modified when it gives one
//     not after the local clock (else it keeps the download's time). A
//     stored copy dated after the clock sends none: its 304 would not be
//     believed.
//  3. Valid: status 200, a body whose end the answer states (a
//     Content-Length, the chunked encoding, or HTTP/2's framing) and that
//     came whole, within `tamaño_maximo_lista`, not an HTML page, ending in
//     a line end, and every line of which the list reader takes as a comet.
//     Anything else (a refused connection, a time out, a status other than
//     200 or 304, a body cut short or whose end is only the connection's)
//     is `fallida`.
//  4. The copy is written beside its name, synced and renamed over it: a
//     reader sees the old list or the new one, never a part.
//  5. With `progreso`, the bytes received are shown on that stream (the
//     diagnostics) on one line rewritten in place.
//  6. Unless `forzar`, a valid list that would replace a stored copy with
//     fewer than half its comets, or whose newest epoch is older than the
//     stored copy's, is `fallida` too, saying both counts or both dates.
resultado_descarga descargar_lista(const std::string& url, const std::string& ruta_guardada,
                                   const plazos_descarga& plazos, std::ostream* progreso,
                                   bool forzar);

// Why `cuerpo` is not a whole valid list; empty when it is one.
std::string lista_invalida(const std::string& cuerpo);

// A list as a whole: its comets, its newest epoch (AAAAMMDD; equal widths
// compare as dates) and its first refused line, if any.
struct resumen_lista {
  std::size_t cometas = 0;
  std::string epoca_mas_reciente;
  std::string fallo;  // empty when every line is a comet
};
resumen_lista resumir_lista(std::istream& entrada);

}  // namespace mpc
