// The log EFC2000.DAT read back: its runs, each run's comets with their
// header elements and their table lines.
//
// The log keeps every run ever made, one after the other. A run starts with
// its title and column header lines; each comet with blank lines, its title
// line, its elements line and the column header, then (when some date was
// listed) its name line, a blank line and its table lines. Lines end in
// CR LF, texts are CP437 and a Ctrl-Z ends the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogo/empaquetado.h"
#include "catalogo/textos_registro.h"

namespace graficos {

// The elements line of a comet's header, each value as the log spells it
// (the program's number text: "2461369.8903", ".449524", "1D+16").
struct elementos_registro {
  bool leidos = false;
  std::string t, peri, nodo, inclina, exc, q, g;
  double dia_juliano_perihelio = 0;  // the value of T, days
};

struct cometa_registro {
  std::size_t numero_linea = 0;  // of its title line
  std::string nombre;            // UTF-8
  std::string nombre_cp437;      // as the log holds it
  elementos_registro elementos;
  std::vector<catalogo::linea_tabla> lineas;
  // The run's step between dates, days, as paso_de_corrida finds it (0: not
  // known, no line is taken as missing).
  double paso_dias = 0;
};

struct corrida_registro {
  std::size_t numero_linea = 0;  // of its title line
  std::vector<cometa_registro> cometas;
  std::string ley_magnitud;  // UTF-8, the law of the lines' `magnitud`; empty: not said
};

// A line that the reader skipped, and why.
struct aviso_registro {
  std::size_t numero_linea = 0;
  std::size_t corrida = 0;  // the run it lies in, from 1; 0 before the first
  std::string motivo;       // Spanish text
};

struct registro {
  std::vector<corrida_registro> corridas;
  std::vector<aviso_registro> avisos;
};

// Reads the whole log from its bytes. Never fails: a line that fits nowhere
// is skipped and named in `avisos`. The Ctrl-Zs that end the log end it; one
// before its end is skipped, named in `avisos`, and the reading goes on.
registro leer_registro(std::string_view bytes);

// How many of a run's comets have listed lines, and how many lines in all.
struct recuento_corrida {
  std::size_t con_lineas = 0;
  std::size_t lineas = 0;
};
recuento_corrida recuento_de(const corrida_registro& corrida);

// The run's step between dates, days, from its comets' lines: the least,
// over the comets of two lines or more, of the span of their dates over
// their lines less one (a comet whose lines lack no date of the run gives
// the step itself, to the rounding of the dates the log shows). 0 when no
// comet has two lines. The log does not keep the step itself.
double paso_de_corrida(const corrida_registro& corrida);

// Where the comet's listed dates break: the index of the first line of each
// stretch of consecutive dates of the run (0 first). Two lines follow each
// other when their dates differ by no more than the step rounded up to
// whole days (the log's dates are whole days) and half a day more.
std::vector<std::size_t> inicios_de_tramos(const cometa_registro& c);

}  // namespace graficos
