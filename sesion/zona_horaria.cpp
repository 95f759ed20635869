#include "sesion/zona_horaria.h"

#include <cerrno>
#include <cstdint>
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

// The 32-bit big-endian number at `p` of `b` (within it).
std::uint64_t entero_tzif(const std::string& b, std::size_t p) {
  std::uint64_t v = 0;
  for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(b[p + k]);
  return v;
}

// The end of the block of a zone file (RFC 8536: its 44-byte header and
// the data it counts) that starts at `p` of `b`, with times of
// `bytes_tiempo` bytes (4 in the first block, 8 in the second); 0 when the
// block is cut short or its counts do not agree. With `entero`, the block
// must also be one the C library can take times from: at least one local
// time type and one abbreviation byte, every transition naming a type and
// every type an abbreviation within the block.
std::size_t fin_de_bloque(const std::string& b, std::size_t p, std::size_t bytes_tiempo,
                          bool entero) {
  constexpr std::size_t cabecera = 44;
  if (b.size() < p + cabecera || b.compare(p, 4, "TZif") != 0) return 0;
  const char version = b[p + 4];
  if (version != '\0' && (version < '2' || version > '4')) return 0;
  const std::uint64_t utc = entero_tzif(b, p + 20), estandar = entero_tzif(b, p + 24),
                      saltos = entero_tzif(b, p + 28), cambios = entero_tzif(b, p + 32),
                      tipos = entero_tzif(b, p + 36), letras = entero_tzif(b, p + 40);
  if ((utc != 0 && utc != tipos) || (estandar != 0 && estandar != tipos)) return 0;
  if (entero && (tipos == 0 || letras == 0)) return 0;
  // Each count is below 2^32, so the sum cannot overflow 64 bits.
  const std::uint64_t datos = cambios * bytes_tiempo + cambios + tipos * 6 + letras +
                              saltos * (bytes_tiempo + 4) + estandar + utc;
  const std::size_t inicio = p + cabecera;
  if (b.size() - inicio < datos) return 0;
  if (entero) {
    const std::size_t indices = inicio + std::size_t(cambios * bytes_tiempo);
    for (std::size_t k = 0; k < cambios; ++k)
      if (static_cast<unsigned char>(b[indices + k]) >= tipos) return 0;
    const std::size_t tipos_en = indices + std::size_t(cambios);
    for (std::size_t k = 0; k < tipos; ++k)
      if (static_cast<unsigned char>(b[tipos_en + 6 * k + 5]) >= letras) return 0;
  }
  return inicio + std::size_t(datos);
}

// Whether `b` is a whole zone file: a first block, and in version 2 and
// later a second block of 64-bit times (the one the C library reads) and
// the footer, a line between two LFs.
bool zona_entera(const std::string& b) {
  if (b.size() < 5) return false;
  const bool version_1 = b[4] == '\0';
  const std::size_t primero = fin_de_bloque(b, 0, 4, version_1);
  if (!primero || version_1) return primero != 0;
  const std::size_t segundo = fin_de_bloque(b, primero, 8, true);
  return segundo && segundo < b.size() && b[segundo] == '\n' &&
         b.find('\n', segundo + 1) != std::string::npos;
}

// Why the file `ruta` is not a zone file of the database, or an empty text.
// It is read only when it is a regular file of at most
// `bytes_maximos_de_zona`, so a FIFO or a device planted in the database
// never blocks nor fills the memory; then it must be a whole zone file, as
// the C library would otherwise take a cut or damaged one silently as UTC.
std::string motivo_de_zona(const std::string& ruta) {
  std::string bytes;
  const std::string motivo = leer_archivo_acotado(ruta, bytes_maximos_de_zona, bytes);
  if (!motivo.empty()) return motivo;
  if (!bytes.starts_with("TZif")) return "no es un archivo de zona";
  if (!zona_entera(bytes)) return "archivo de zona cortado o da\u00f1ado";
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
