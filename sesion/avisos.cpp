/*
 * Builds the whole line, then writes it unbuffered to descriptor 2, giving up silently on failure.
 */
#include "sesion/avisos.h"

#include <unistd.h>

#include <cerrno>
#include <string>

void avisar(std::string_view texto) {
  std::string linea = std::string(program_invocation_short_name) + ": ";
  linea += texto;
  linea += '\n';
  std::size_t hecho = 0;
  while (hecho < linea.size()) {
    ssize_t n = ::write(2, linea.data() + hecho, linea.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    // A partial write resumes after the bytes already taken.
    hecho += static_cast<std::size_t>(n);
  }
}
