#include "mpc/lista_guardada.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "mpc/descarga.h"
#include "sesion/archivos_enteros.h"

using namespace sesion;

namespace mpc {

namespace {

namespace fs = std::filesystem;

bool mismos_bytes(const fs::path& a, const fs::path& b) {
  std::string bytes_a, bytes_b;
  return leer_archivo(a.string(), bytes_a) == lectura_registro::leido &&
         leer_archivo(b.string(), bytes_b) == lectura_registro::leido && bytes_a == bytes_b;
}

// Moves `vieja` to `nueva` unless `nueva` exists: a hard link, which fails
// on an existing name, then the old name removed.
bool mover_sin_reemplazar(const fs::path& vieja, const fs::path& nueva) {
  std::error_code ec;
  fs::create_directories(nueva.parent_path(), ec);
  if (ec || ::link(vieja.c_str(), nueva.c_str()) != 0) return false;
  ::unlink(vieja.c_str());
  return true;
}

}  // namespace

std::string lista_guardada(const std::string& propia) {
  const std::string ruta = ruta_lista_guardada();
  if (ruta.empty()) return ruta;
  const fs::path nueva(ruta);
  const fs::path vieja = nueva.parent_path().parent_path() / nueva.filename();
  std::error_code ec;
  if (fs::exists(fs::symlink_status(nueva, ec)) || !fs::is_regular_file(vieja, ec) ||
      mismos_bytes(vieja, propia))
    return ruta;
  if (mover_sin_reemplazar(vieja, nueva) || fs::exists(fs::symlink_status(nueva, ec))) return ruta;
  return vieja.string();
}

}  // namespace mpc
