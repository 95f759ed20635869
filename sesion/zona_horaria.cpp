#include "sesion/zona_horaria.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "sesion/archivos_enteros.h"

namespace sesion {

std::string carpeta_de_zonas() {
  const char* tzdir = std::getenv("TZDIR");
  return tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
}

namespace {

// The largest zone file read, bytes: the database's are a few KB.
constexpr std::size_t bytes_maximos_de_zona = 1 << 20;

// Why the file `ruta` is not a zone file of the database, or an empty text.
// It is read only when it is a regular file of at most
// `bytes_maximos_de_zona`, so a FIFO or a device planted in the database
// never blocks nor fills the memory; a file of the database starts with the
// magic "TZif".
std::string motivo_de_zona(const std::string& ruta) {
  std::string bytes;
  const std::string motivo = leer_archivo_acotado(ruta, bytes_maximos_de_zona, bytes);
  if (!motivo.empty()) return motivo;
  if (!bytes.starts_with("TZif")) return "no es un archivo de zona";
  return "";
}

bool nombre_seguro(const std::string& n) {
  return !n.empty() && n.front() != '/' && n.find("..") == std::string::npos &&
         n.find_first_of(" \t:,") == std::string::npos;
}

}  // namespace

std::string elegir_zona(const std::string& nombre, zona_horaria& zona) {
  if (nombre != "local") {
    const bool segura = nombre_seguro(nombre);
    const std::string motivo = segura ? motivo_de_zona(carpeta_de_zonas() + "/" + nombre) : "";
    if (!segura || !motivo.empty()) {
      // A name the database lacks needs no reason; a file that is there but
      // cannot be taken says why.
      const bool ausente =
          !segura || motivo == std::strerror(ENOENT) || motivo == std::strerror(ENOTDIR);
      return "'" + nombre + "' no es una zona horaria de " + carpeta_de_zonas() +
             (ausente ? "" : ": " + motivo) + " (p. ej. Europe/Madrid, o local)";
    }
    setenv("TZ", (":" + nombre).c_str(), 1);
  }
  tzset();
  zona.nombre = nombre;
  return "";
}

hora_civil hora_en_zona(long long segundos_unix) {
  std::time_t t = static_cast<std::time_t>(segundos_unix);
  std::tm c{};
  localtime_r(&t, &c);
  char abreviatura[16] = {};
  std::strftime(abreviatura, sizeof abreviatura, "%Z", &c);
  return {c.tm_year + 1900, c.tm_mon + 1, c.tm_mday,   c.tm_hour,
          c.tm_min,         c.tm_sec,     abreviatura, c.tm_gmtoff};
}

}  // namespace sesion
