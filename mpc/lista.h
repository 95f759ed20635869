// The Minor Planet Center's one-line comet list and the catalogue files made
// from it.
//
// Each line of the list is one comet in fixed columns (1-based, inclusive):
//   1-12   packed designation (periodic number, orbit type, provisional)
//   15-18  year, 20-21 month, 23-29 day (with fraction) of perihelion, TT
//   31-39  perihelion distance q (AU)      42-49  eccentricity e
//   52-59  argument of perihelion          62-69  longitude of the node
//   72-79  inclination (degrees, J2000)    82-89  epoch YYYYMMDD (may be blank)
//   92-95  absolute magnitude H            97-100 slope parameter G
//   103-158 designation and name           160-   reference
// The columns between the fields are blank.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>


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
  valor_publicado h, g;           // absolute magnitude, slope parameter
  std::string nombre;             // designation and name, as the list spells it
  std::string referencia;         // the orbit's reference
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
//     number (optional sign, digits, at most one point), an epoch neither
//     blank nor eight digits, an empty name, a
//     month outside 1-12, a day outside [1, 32), q not above 0, e below 0.
//  2. A comma or a double quote in the name would split or shift the name
//     when the program reads "nombre.txt"; it is replaced by ";" or "'" and
//     the line is kept with an `aviso`.
linea_mpc leer_linea_mpc(std::string_view linea);

// A refused line of a list: its number (from 1) and the reason.
struct linea_descartada {
  std::size_t numero = 0;
  std::string motivo;
};

// A repaired line of a list: its number and what was changed.
struct linea_avisada {
  std::size_t numero = 0;
  std::string aviso;
};

struct lista_mpc {
  std::vector<cometa_mpc> cometas;  // in the order of the list
  std::vector<linea_descartada> descartadas;
  std::vector<linea_avisada> avisos;
  std::size_t lineas = 0;
};

// Reads a whole list. Lines end in LF or CR LF; a last line without a line
// end counts; the empty remainder after the last line end does not.
lista_mpc leer_lista_mpc(std::string_view contenido);

// The perihelion time as the one line of text that "tp.txt" holds: year,
// month and day as the program writes numbers, without their sign blank,
// joined by one blank ("1997 3 30.4304"). The day keeps the list's digits.
std::string texto_tp(const cometa_mpc& cometa);

