// The principal cities of the system's time zones as sites: the table
// zone1970.tab of tzdata, read at run time.
#pragma once

#include <optional>
#include <string>

#include "cielo/sitio.h"

namespace observador {

struct ciudad_de_zona {
  std::string zona;    // "Europe/Madrid"
  cielo::sitio lugar;  // the table's coordinates, height 0
};

// The table's path: $TZDIR/zone1970.tab, else /usr/share/zoneinfo/zone1970.tab.
std::string ruta_de_ciudades();

// The zone whose name is `nombre` ("Europe/Madrid") or whose principal city
// is ("Madrid", "madrid", "New York" or "New_York"), case aside; none when
// the table cannot be read (why, in `motivo` when given: the table is read
// only when it is a regular file of at most 1 MB) or has no such zone.
//
// 1. A line of the table is "CODES<tab>COORDENADAS<tab>ZONA[<tab>...]", '#'
//    starting a comment; the coordinates are ISO 6709, +-DDMM+-DDDMM or
//    +-DDMMSS+-DDDMMSS; the city is the zone's last part, '_' for blanks.
// 2. A city that names two zones ("Santiago" does not) takes the first.
std::optional<ciudad_de_zona> buscar_ciudad(const std::string& nombre,
                                            std::string* motivo = nullptr);

// Reads one ISO 6709 coordinate pair of the table into `s`; false when it is not one.
bool leer_iso_6709(const std::string& texto, cielo::sitio& s);

}  // namespace observador
