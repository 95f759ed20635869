// The two files importar_mpc keeps beside the catalogue, read back for the
// companion commands: each comet's slope K ("pendiente.txt") and the epoch
// of its orbit ("epoca.txt"), one line per comet in catalogue order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/calendario.h"

namespace catalogo {

// The slope K of every comet, and which law it gives.
struct pendientes_catalogo {
  // True when "pendiente.txt" holds one valid line per comet: the MPC's law
  // with each comet's K. False: the run's law, K = 4, for every comet.
  bool de_la_lista = false;
  std::vector<double> k;      // per comet (index numero - 1)
  std::size_t en_blanco = 0;  // comets whose K the list leaves blank (given K = 4)
  std::string motivo;         // why a present file is not used; empty otherwise
};

// Reads "pendiente.txt" of the current folder for a catalogue of `cometas`
// comets. Notes:
//  1. Each line (ending in LF or CR LF) is a plain decimal number, blanks
//     around it allowed, or empty: a K the list leaves blank, taken as 4
//     (never as 0, which would brighten a comet far from the Sun).
//  2. A missing file gives the run's law with an empty `motivo`; a file
//     that cannot be read, a line that is not a number, or a count of
//     lines other than `cometas` gives the run's law and says why.
pendientes_catalogo leer_pendientes(int cometas);

// K of comet `numero` (from 1): its value when the law is the list's, else 4.
double pendiente_de(const pendientes_catalogo& p, int numero);

// The Julian day of 0 h TT of the calendar day `aaaammdd` (eight digits,
// AAAAMMDD, blanks around them allowed), as "epoca.txt" and the MPC's list
// write an epoch; none for any other text.
std::optional<double> epoca_de_texto(const std::string& aaaammdd);

// The epoch of every comet's orbit, and what was not used.
struct epocas_catalogo {
  // Per comet (index numero - 1): its epoch, 0 h TT of the day (Julian day),
  // or none. Empty when the file is missing or not one line per comet.
  std::vector<std::optional<double>> epoca;
  // The lines that are no date, or why the file is not used, and which
  // comets are left without an epoch (their places are two-body ones);
  // else empty.
  std::string motivo;
};

// Reads "epoca.txt" of the current folder for a catalogue of `cometas`
// comets. Notes:
//  1. Each line (ending in LF or CR LF) is an epoch (`epoca_de_texto`) or
//     empty (no epoch given).
//  2. A line that is no date leaves that comet without an epoch, the other
//     comets keep theirs, and `motivo` names the first such line, its text
//     and how many more there are.
//  3. A missing file gives no epochs and an empty `motivo`; a file that
//     cannot be read, or a count of lines other than `cometas`, no epochs
//     and says why.
epocas_catalogo leer_epocas(int cometas);

// The lines of a whole file's bytes, each without its LF or CR LF; the
// empty remainder after the last line end is not a line.
std::vector<std::string> lineas_de(std::string_view bytes);

// A plain decimal number (optional sign, digits, at most one point) with
// blanks around it, into `valor`; false for anything else.
bool numero_decimal(const std::string& texto, double& valor);

// The names of the catalogue's comets as "nombre.txt" holds them (CP437), by
// the run's lookup; empty when the file is missing or cannot be read.
std::vector<std::string> nombres_de_cometas();

}  // namespace catalogo
