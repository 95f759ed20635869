#include "sesion/zona_horaria.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace sesion {

std::string carpeta_de_zonas() {
  const char* tzdir = std::getenv("TZDIR");
  return tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
}

namespace {

// A file of the database starts with the magic "TZif".
bool es_archivo_de_zona(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  char magia[4] = {};
  return f.read(magia, 4) && std::string(magia, 4) == "TZif";
}

bool nombre_seguro(const std::string& n) {
  return !n.empty() && n.front() != '/' && n.find("..") == std::string::npos &&
         n.find_first_of(" \t:,") == std::string::npos;
}

}  // namespace

std::string elegir_zona(const std::string& nombre, zona_horaria& zona) {
  if (nombre != "local") {
    if (!nombre_seguro(nombre) || !es_archivo_de_zona(carpeta_de_zonas() + "/" + nombre))
      return "'" + nombre + "' no es una zona horaria de " + carpeta_de_zonas() +
             " (p. ej. Europe/Madrid, o local)";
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
