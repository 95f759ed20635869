// Whole ephemeris runs for the tests: a catalogue written into the temporary
// folder, the dialog's answers as scripted input, and the lines that the run
// left on the screen and in the log.
#pragma once

#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace apoyo_corrida {

// One comet: its line of every field file, as the file holds it. The default
// is a circular orbit of radius 5 AU standing over the ecliptic's north pole
// at its perihelion time (i = 90, argument of perihelion 90): seen from the
// Earth it lies some 79 degrees from the Sun, always listed in the whole sky
// with a generous magnitude limit.
struct cometa {
  std::string nombre = "C/2027 A1 (Polar)";
  std::string peri = " 90 ";
  std::string nodo = " 0 ";
  std::string inclina = " 90 ";
  std::string campo_e = " 0 ";
  std::string campo_q = " 5 ";
  std::string magnitud = " 10 ";
  std::string año = " 2027 ";
  std::string mes = " 3 ";
  std::string dia = " 15 ";
};

// A hyperbola (q = 2 AU, e = 1.5, perihelion 2024 January 1) that the orbit
// solver cannot place in 2027: a run reaching it ends with "FUERA DE LIMITE".
cometa hiperbola_fuera_de_alcance();

// Writes the ten field files, line k of each from comet k.
void escribir_catalogo(const std::vector<cometa>& cometas);

// The answers of a run's dialog, as typed.
struct respuestas {
  std::string menu = "4";
  std::string limite_magnitud = "99";
  std::string numero_cometas = "1";
  std::string numero_efemerides = "3";
  std::string intervalo_dias = "10";
  std::string opcion_cielo = "1";
  std::vector<std::string> sector;  // AR max, AR min, Dec max, Dec min when asked
  std::string año = "2027";
  std::string mes = "3";
  std::string dia = "15";
};

std::string guion(const respuestas& r);

struct resultado_corrida {
  int estado = -1;
  std::string pantalla_completa;
  std::vector<std::string> pantalla;  // the screen lines after the run's column header
  std::vector<std::string> registro;  // the lines of EFC2000.DAT (CR LF ends)
  bool registro_en_crlf = false;      // every log line ends in CR LF, no stray CR or LF
};

// Runs the whole program in-process against `r`'s answers.
resultado_corrida correr(const respuestas& r);

// An expected table line: 58 characters in the shape of the template, whose
// date field is `fecha` ("2027.0315").
std::string tabla(const std::string& fecha);

// Compares expected with actual lines; an expected `tabla(...)` matches any
// table line with that date.
void comparar_lineas(const std::vector<std::string>& esperadas,
                     const std::vector<std::string>& reales);

inline const std::string cabecera_columnas =
    "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag";
inline const std::string cabecera_corrida = "EFEMERIDES ECUATORIALES EQUIN. 2000,0";

// "EFEMERIDES ECUATORIALES DEL COMETA <nombre> EQUIN. 2000,0"
std::string titulo(const std::string& nombre);

}  // namespace apoyo_corrida
