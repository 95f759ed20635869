// Civil time in a time zone of the system's time-zone database.
#pragma once

#include <string>

namespace sesion {

// A zone chosen for the process: an IANA name ("Europe/Madrid") or the
// machine's own ("local").
struct zona_horaria {
  std::string nombre;  // as given
};

// The folder of the system's time-zone database: $TZDIR, else
// /usr/share/zoneinfo.
std::string carpeta_de_zonas();

// Makes `nombre` the zone of every `hora_en_zona` of the process (it sets
// TZ): "local" keeps the machine's zone (TZ as the environment has it, else
// /etc/localtime); any other name must be a zone file of the database
// (under $TZDIR, else /usr/share/zoneinfo), as the C library would
// otherwise take an unknown name silently as UTC. Returns an empty text
// when taken, else why not (Spanish).
std::string elegir_zona(const std::string& nombre, zona_horaria& zona);

struct hora_civil {
  int año = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
  std::string abreviatura;    // "CET", "CEST", "+0530"
  long desfase_segundos = 0;  // the civil time less UTC
};

// The civil time, in the zone chosen last, of `segundos_unix` seconds
// since 1970-01-01T00:00:00Z (UTC, leap seconds not counted).
hora_civil hora_en_zona(long long segundos_unix);

}  // namespace sesion
