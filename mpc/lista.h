// The Minor Planet Center's one-line comet list and the catalogue files made
// from it.
//
// Each line of the list is one comet in fixed columns (1-based, inclusive):
//   1-12   packed designation (periodic number, orbit type, provisional)
//   15-18  year, 20-21 month, 23-29 day (with fraction) of perihelion, TT
//   31-39  perihelion distance q (AU)      42-49  eccentricity e
//   52-59  argument of perihelion          62-69  longitude of the node
//   72-79  inclination (degrees, J2000)    82-89  epoch YYYYMMDD (may be blank)
//   92-95  absolute magnitude H            97-100 slope parameter K (may be blank)
//   103-158 designation and name           160-   reference
// The columns between the fields are blank.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "sesion/archivos_enteros.h"

namespace mpc {

// A number as the list gives it: its text without the surrounding blanks, and
// the value the program's own number reader makes of that text.
struct valor_publicado {
  std::string texto;
  double valor = 0;
};

// One comet of the list.
struct cometa_mpc {
  std::string designacion;        // packed designation, blanks removed ("0001P", "CJ95O010")
  valor_publicado año, mes, dia;  // perihelion passage; the day carries the time
  valor_publicado q;              // perihelion distance, AU
  valor_publicado e;              // eccentricity
  valor_publicado peri, nodo;     // degrees, J2000
  valor_publicado inclina;        // degrees, J2000; the value is single precision, widened
  valor_publicado epoca;          // YYYYMMDD; empty text and 0 when not given
  valor_publicado h;              // absolute magnitude H of m = H + 5 log10 delta + 2.5 K log10 r
  valor_publicado k;              // the slope K of that law; empty text and 0 when not given
  std::string nombre;             // designation and name, as the list spells it
  std::string referencia;         // the orbit's reference
  // What `reoscular` made of the comet: why it keeps the list's orbit and
  // epoch, or empty when it osculates at the day asked (and without
  // --osculacion).
  std::string sin_osculacion;
};

// The outcome of one line: a comet, or why the line was refused. `aviso`
// notes a repair made to a comet that was kept.
struct linea_mpc {
  bool valida = false;
  cometa_mpc cometa;
  std::string motivo;
  std::string aviso;
};

// Reads one line of the list (without its line end; a trailing CR is
// dropped). Notes:
//  1. Refused: a line shorter than 103 columns, a control character, a
//     separator column that is not blank, a field that is not a plain decimal
//     number (optional sign, digits, at most one point), a blank H (no
//     magnitude the catalogue could hold: a blank is not 0), a K neither
//     blank nor such a number, an epoch neither blank nor eight digits, an
//     empty name, a
//     month outside 1-12, a day outside [1, 32), q not above 0, e below 0.
//  2. A comma or a double quote in the name would split or shift the name
//     when the program reads "nombre.txt"; it is replaced by ";" or "'" and
//     the line is kept with an `aviso`.
//  3. An epoch of eight digits that is no calendar day ("20261399") is left
//     blank, as a list that does not give it, and the line is kept with an
//     `aviso`: the comet is written without an epoch.
linea_mpc leer_linea_mpc(std::string_view linea);

// What a list read line by line hands on: each valid comet, each refused
// line with its number (from 1) and reason, each repaired line with its note.
struct destino_lista {
  std::function<void(cometa_mpc&&)> cometa;
  std::function<void(std::size_t, const std::string&)> descartada;
  std::function<void(std::size_t, const std::string&)> avisada;
};

// The counts of a list read.
struct recuento_lista {
  std::size_t lineas = 0;
  std::size_t validos = 0;
  std::size_t descartadas = 0;
};

// The longest line kept whole (bytes); a longer line is refused unread.
inline constexpr std::size_t largo_maximo_linea_mpc = sesion::largo_maximo_de_linea;

// Reads a whole list from `entrada`, one line at a time: memory does not
// grow with the list. Lines end in LF or CR LF; a last line without a line
// end counts; the empty remainder after the last line end does not; a UTF-8
// byte-order mark at the start is skipped. False when the stream fails.
bool leer_lista_mpc(std::istream& entrada, const destino_lista& destino, recuento_lista& recuento);

// The perihelion time as the one line of text that "tp.txt" holds: year,
// month and day as the program writes numbers, without their sign blank,
// joined by one blank ("1997 3 30.4304"). The day keeps the list's digits.
std::string texto_tp(const cometa_mpc& cometa);

}  // namespace mpc
