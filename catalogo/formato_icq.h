// The International Comet Quarterly's 80-column record of one observation,
// as observers report their total magnitudes (and as the COBS database
// exports them): one format of the observations of a comet's brightness.
#pragma once

#include <string_view>

#include "catalogo/observacion_brillo.h"

namespace catalogo {

// The observation of one line, into `o` (all but its line number); false
// when the line is no ICQ record. Columns (from 1) of the fields; each
// field is its columns' text trimmed, and real files align them loosely:
//   1-3  periodic comet number, right-justified (blank for others)
//   4-9  provisional designation: year (4-7), half-month letter (8), number
//        (9, and 10 for a second digit)
//   10-11  fragment letter(s), lower case
//   12-15, 17-18, 20-24  UT date AAAA MM DD.DD (a third decimal may reach 25)
//   26  special note;  27  magnitude method;  28  "[" fainter than
//   29-32  total magnitude;  33  ":" uncertain
//   76-80  observer code
// Columns after 80 are ignored. A line is a record when its designation,
// its date (a day of the Gregorian calendar), its method and its magnitude
// read. Notes:
//  1. The method is the last letter before the magnitude in columns 26-28;
//     the magnitude is the first number that starts within columns 28-31,
//     with "[" before it and ":" just after it read as marks; anything but a
//     blank or ":" just after it makes the line no record.
bool leer_registro_icq(std::string_view linea, observacion_brillo& o);

}  // namespace catalogo
