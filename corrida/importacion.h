// The common frame of the catalogue tools: a source list read record by
// record into a set of numbered output files, rewritten all at once or not
// at all (reemplazo.h).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sesion/reemplazo.h"

namespace corrida {

// How a value of a record is read and written: a text line, a comet's name
// (a text written by `nombre_para_catalogo`, with a note on standard error
// when that changes it), or a number in double or single precision.
enum class tipo_campo { texto, nombre, doble, simple };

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
  tipo_campo tipo = tipo_campo::doble;
  double fijo = 0;
};

// Under the folder's lock held exclusively (cerrojo.h), from before the
// source is opened to the last rename: opens `fuente` for reading as
// `numero_fuente`, then rewrites the set
// `salidas` (reemplazo.h): while the source has values left, runs
// `un_registro`, then closes the source. A missing source stops with 53
// before any output exists. A source with no value at all (empty, or only a
// Ctrl-Z) is closed and nothing is written: false.
bool convertir_lista(std::string_view fuente, std::span<const sesion::archivo_reemplazado> salidas,
                     const std::function<void()>& un_registro);

// Reads one record of `formato` from the source (62 "Input past end of
// file" when the list ends inside it).
std::vector<valor_leido> leer_registro(std::span<const tipo_campo> formato);

// Writes the items of `orden` for `registro` (read by `formato`), each item
// ending its line.
void escribir_registro(std::span<const valor_leido> registro, std::span<const tipo_campo> formato,
                       std::span<const item_escrito> orden);

// The stop of a tool whose list `fuente` holds no record: a note on
// standard error that nothing was changed, and exit status 1.
[[noreturn]] void parar_sin_registros(std::string_view fuente);

// A whole import: `fuente` in the layout `formato` into `salidas`, each
// record written by `orden`; false for a list without a record.
bool importar_lista(std::string_view fuente, std::span<const tipo_campo> formato,
                    std::span<const sesion::archivo_reemplazado> salidas,
                    std::span<const item_escrito> orden);

}  // namespace corrida
