// The command line of `visibilidad`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "cielo/sitio.h"
#include "observador/ventanas.h"
#include "sesion/orden.h"

namespace observador {

// How each night's lines are sorted: brightest first, by their start, or
// highest first (then by the comet's number).
enum class orden_de_lineas { magnitud, hora, altura };

struct opciones_visibilidad {
  cielo::sitio lugar;
  // --lugar as given (a name, or coordinates as written), trimmed; none: not given
  std::optional<std::string> lugar_dado;
  std::optional<astro::fecha_calendario> desde;  // none: today at the site
  int noches = 1;
  double crepusculo = crepusculo_por_omision;                // degrees, -18 to 0
  double altura_minima = altura_minima_por_omision;          // degrees
  bool crepusculo_dado = false, altura_minima_dada = false;  // on the line
  double limite_magnitud = 15;                               // only comets brighter than this
  std::optional<int> primeros;  // comets 1 to N; none: every comet of nombre.txt
  orden_de_lineas orden = orden_de_lineas::magnitud;  // of each night's lines
  std::vector<std::size_t> columnas;  // of columnas_de_tabla(); empty: the default ones
  std::optional<double> espera;       // seconds to wait for the folder; none: for ever
  bool csv = false;
  bool refraccion = false;
  bool luna_abajo = false;   // only the parts of windows without the Moon
  bool dos_cuerpos = false;  // the catalogue's elements as they are, not carried from epoca.txt
  std::optional<std::string> zona;            // the table's times in this zone (set by elegir_zona)
  std::optional<std::string> zona_del_lugar;  // of a --lugar named by its time zone's city
  // The ephemeris of one comet: its number or (part of) its name, the step
  // in minutes, and the whole day instead of the night.
  std::optional<std::string> cometa;
  std::optional<double> paso_minutos;  // none: every 10 minutes
  bool todo = false;
  std::optional<std::string> pagina;  // the season's calendars, written to this file
  // The drawings of --cometa at one hour of the first night: the clock's
  // minutes of the day (in the table's clock: UTC, or `zona`'s), the finder chart's and the
  // horizon view's files, the chart's field (degrees high), its eyepiece
  // fields (minutes of arc) and its mirror, and both drawings in red.
  std::optional<int> hora_minutos;
  std::optional<std::string> carta, horizonte;
  double campo_carta = 10;
  std::vector<double> campos_minutos;
  bool espejo = false;
  bool rojo = false;

  // --lugar geocentro: the ephemeris from the Earth's centre
  bool geocentro() const { return lugar_dado == "geocentro"; }
};

// The options of `argumentos` (without the program's name), or the one-line
// Spanish message that says what is wrong with them.
struct lectura_de_opciones {
  opciones_visibilidad opciones;
  sesion::linea_leida linea;  // its error (empty when the line is right), --help, --version
};

lectura_de_opciones leer_opciones(const std::vector<std::string>& argumentos);

// The command's table: its options and its help.
const sesion::orden& orden_visibilidad();

}  // namespace observador
