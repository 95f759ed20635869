// The common frame of the catalogue tools: a source list read as file number
// 2, record by record, into a set of numbered output files.
//
// The outputs are written under provisional names beside the real ones
// ("nombre.txt.nuevo" for "nombre.txt") and take the real names only once the
// whole list has been read and every output closed. A tool that stops half
// way (a record cut short by the end of the list, a full disk) leaves every
// existing file as it was; a missing source stops before any output exists.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file number of every tool's source list.
inline constexpr int archivo_fuente = 2;

// One output file of a tool: its file number and its name (CP437).
struct archivo_salida {
  int numero_archivo;
  std::string_view nombre_archivo;
};

// How a value of a record is read and written: a text line, or a number in
// double or single precision.
enum class tipo_valor { texto, doble, simple };

// One value of a record as read: its text, or its number (a single widened).
struct valor_leido {
  std::string texto;
  double numero = 0;
};

// One item of a tool's write order: it goes to file `numero_archivo` and is
// value number `valor` (from 1) of the record, written as the record's layout
// says; with `valor` 0 it is the fixed item `tipo` / `fijo` (an empty text
// line, or the number `fijo`).
struct item_escrito {
  int numero_archivo;
  int valor;
  tipo_valor tipo = tipo_valor::doble;
  double fijo = 0;
};

// The provisional name under which output `nombre_archivo` is written.
std::string nombre_provisional(std::string_view nombre_archivo);

// Opens `fuente` for reading as file number 2, then every output of `salidas`
// (provisional name, emptied); while file 2 has values left, runs
// `un_registro`; then closes file 2 and every output and moves each output
// over its real name.
// Notes:
// 1. Any stop before the move (53 missing source, 62 a record cut short,
//    61 a full disk, ...) closes the outputs, removes the provisional files
//    and goes on with the stop.
// 2. A failure of the move itself (70, 75) can leave the outputs moved so far
//    in place; a rename within one folder does not fail in practice.
void convertir_lista(std::string_view fuente, std::span<const archivo_salida> salidas,
                     const std::function<void()>& un_registro);

// Reads one record of `formato` from file number 2 (62 "Input past end of
// file" when the list ends inside it).
std::vector<valor_leido> leer_registro(std::span<const tipo_valor> formato);

// Writes the items of `orden` for `registro` (read by `formato`), each item
// ending its line.
void escribir_registro(std::span<const valor_leido> registro, std::span<const tipo_valor> formato,
                       std::span<const item_escrito> orden);

// A whole import: `fuente` in the layout `formato` into `salidas`, each
// record written by `orden`.
void importar_lista(std::string_view fuente, std::span<const tipo_valor> formato,
                    std::span<const archivo_salida> salidas, std::span<const item_escrito> orden);
