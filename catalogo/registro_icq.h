// The International Comet Quarterly's 80-column record of one observation,
// as observers report their total magnitudes (and as the COBS database
// exports them): the fields this system reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace catalogo {

// One record read. Columns (from 1) of the fields; each field is its
// columns' text trimmed, and real files align them loosely:
//   1-3  periodic comet number, right-justified (blank for others)
//   4-9  provisional designation: year (4-7), half-month letter (8), number
//        (9, and 10 for a second digit)
//   10-11  fragment letter(s), lower case
//   12-15, 17-18, 20-24  UT date AAAA MM DD.DD (a third decimal may reach 25)
//   26  special note;  27  magnitude method;  28  "[" fainter than
//   29-32  total magnitude;  33  ":" uncertain
//   76-80  observer code
// Columns after 80 are ignored.
struct registro_icq {
  std::string clave;        // the comet's designation key (`clave_de_designacion`)
  std::string designacion;  // as a catalogue name writes it: "2P", "C/1995 O1", "73P-B"
  int año = 0, mes = 0;
  double dia = 0;          // day of the month, its fraction the time of day (UT)
  double dia_juliano = 0;  // the instant, Julian day (UT)
  char metodo = ' ';       // column 27: S, B, M, I, E visual; C and others CCD or photographic
  bool limite = false;     // "[": the comet was fainter than `magnitud`
  bool incierta = false;   // ":"
  double magnitud = 0;     // total magnitude
  std::string observador;  // observer code, columns 76-80 (may be empty)
  std::size_t linea = 0;   // line of the file, from 1
};

// The records of a whole file's bytes.
struct lectura_icq {
  std::vector<registro_icq> registros;
  std::size_t omitidas = 0;                    // non-blank lines of another shape
  std::vector<std::size_t> primeras_omitidas;  // the first few of their line numbers
  std::vector<std::size_t> anteriores_1800;    // lines whose date is before 1800
};

// The visual methods of column 27 (Sidgwick, Bobrovnikoff, Morris,
// in-focus, extrafocal): those fitted unless asked otherwise.
inline constexpr std::string_view metodos_visuales = "SBMIE";

// How many skipped line numbers `leer_registros_icq` keeps.
inline constexpr std::size_t omitidas_nombradas = 5;
// The first year a record may carry: earlier dates are mistakes.
inline constexpr int primer_año_icq = 1800;

// The records of `bytes` (lines ending in LF or CR LF). A line is a record
// when its designation, its date (a day of the Gregorian calendar), its
// method and its magnitude read; blank lines are passed over, any other
// line is skipped and counted.
//  1. The method is the last letter before the magnitude in columns 26-28;
//     the magnitude is the first number that starts within columns 28-31,
//     with "[" before it and ":" just after it read as marks; anything but a
//     blank or ":" just after it makes the line no record.
lectura_icq leer_registros_icq(std::string_view bytes);

// The key by which a comet's designation is compared, whichever way it is
// written: the periodic number, or the year, half-month letter and number,
// then "-" and the fragment letters in upper case: "2", "73-B", "1995O1",
// "2004V5-A". Empty for a text that is no designation. `designacion` is a
// catalogue name's designation ("2P", "73P-B", "C/1995 O1", "P/2004 V5-A").
//  1. A record's periodic number names the P/ or D/ comet of that number:
//     an interstellar comet's key keeps its letter ("2I"), so 2I/Borisov
//     never takes 2P/Encke's records.
std::string clave_de_designacion(std::string_view designacion);

}  // namespace catalogo
