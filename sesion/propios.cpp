#include "sesion/propios.h"

#include <filesystem>
#include <system_error>

namespace sesion {

// EFEMERIDES_PROPIOS_INSTALADOS: the installed share/efemerides relative to
// the installed bin/ ("../share/efemerides"); EFEMERIDES_FUENTES_PROPIAS:
// the source tree. Both are set by CMakeLists.txt for this file alone.

std::string ruta_propia(std::string_view relativa) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path ejecutable = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path instalada =
        (ejecutable.parent_path() / EFEMERIDES_PROPIOS_INSTALADOS / relativa).lexically_normal();
    if (fs::exists(instalada, ec)) return instalada.string();
  }
  return (fs::path(EFEMERIDES_FUENTES_PROPIAS) / relativa).lexically_normal().string();
}

}  // namespace sesion
