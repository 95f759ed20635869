// Numbered text files: open, read values, write items, close.
//
// Names are CP437 byte strings; on the host file system each name is the
// UTF-8 spelling of its CP437 glyphs ("a\xA4o.txt" is the file año.txt).
// File contents are read and written byte for byte; lines end in CR LF and a
// Ctrl-Z (0x1A) ends a file when it is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sesion/numeros.h"

namespace sesion {

enum class modo_apertura { lectura = 1, escritura = 2, añadir = 8 };

// Opens `nombre_archivo` as `numero_archivo` (1 to 255). A file opened for
// `añadir` is written at its current end, whole lines at a time until it is
// closed; one that does not end in a line end gets one first (its cut line
// stays), and a write that fails half way takes its own part of a line
// back off the end, so the file ends whole. Errors: 52 bad
// number or empty name, 53 missing file for `lectura`, 55 number already open
// or the file open for writing under another number, 67 no handle left,
// 70 or 75 a file that cannot be opened for writing, 75 a file to read or to
// append to that is not a regular file (a device, a FIFO, a folder), 7 a
// file to read that does not fit in memory.
// Notes on reading:
// 1. The file is held from its first byte up to its first Ctrl-Z, without a
//    UTF-8 byte-order mark at its start.
// 2. A file that holds line feeds and no carriage return is read as if each
//    LF were CR LF; a file that mixes CR LF and bare LF is read as it is and
//    named once on standard error with its first bare-LF line.
// 3. An error opening, reading a value, writing or closing names the file
//    (and the value's line) in `detalle` for standard error.
void abrir_archivo(std::string_view nombre_archivo, int numero_archivo, modo_apertura modo);

// Takes `fd`, a file already created for writing under the CP437 name
// `nombre_archivo`, as `numero_archivo` open for `escritura` (52, 55 as
// `abrir_archivo`; `fd` is closed then).
void adoptar_archivo(std::string_view nombre_archivo, int numero_archivo, int fd);

// Writes out what is buffered and releases the number; a number that is not
// open is ignored. 61 "Disk full" when the disk cannot take the write.
void cerrar_archivo(int numero_archivo);

// As `cerrar_archivo`, with an output file flushed to the disk (fsync)
// before it is closed, so that it survives a crash once renamed; a failed
// flush is reported as the system's code.
void cerrar_archivo_en_disco(int numero_archivo);

// Writes out what is buffered for an output file once it holds at least
// `bytes_minimos` bytes, so that it is on disk even if the program is then
// killed (fewer stay buffered); a file open for `lectura` is left as it is.
// 61 "Disk full" when the disk cannot take the write.
void vaciar_archivo_desde(int numero_archivo, std::size_t bytes_minimos);

// Closes every open file; runs at every end of the program.
void cerrar_todos();

// True when nothing more can be read from a file open for `lectura`
// (no byte left, or the next byte is Ctrl-Z). Reads nothing away.
bool fin_de_archivo(int numero_archivo);

// The next value of a file open for `lectura`, as a number of precision `p`
// (a single is returned widened) or as a text. 62 "Input past end of file"
// when no value is left.
double leer_valor(int numero_archivo, precision p);
std::string leer_valor_texto(int numero_archivo);

// Reads the next value and drops it: the same bytes consumed and the same
// errors as `leer_valor` / `leer_valor_texto`, without building the value
// where it cannot fail.
void saltar_valor(int numero_archivo, precision p);
void saltar_valor_texto(int numero_archivo);

// The place of one value in a file's bytes: [inicio, fin), its leading
// blanks, its bytes and its trailing blanks, without its separator.
struct tramo_de_valor {
  std::size_t inicio = 0, fin = 0;
};

// Where the numeric values of the file whose bytes are `bytes` lie, in the
// order a lookup reads them: the file read as `abrir_archivo` reads it (up
// to its first Ctrl-Z, without a byte-order mark, an LF file's LF as CR
// LF) and its values delimited by `leer_valor`, so that value N is the one
// a lookup of comet N reads. The value reader's errors (6, 13) for a value
// that cannot be converted.
//  1. A file that mixes CR LF and bare LF is delimited as it is read: a bare
//     LF ends no value, so its lines are not its values one to one.
std::vector<tramo_de_valor> tramos_de_valores(std::string_view bytes);

// The host file name (UTF-8) of a CP437 name.
std::string nombre_en_disco(std::string_view nombre_cp437);

// Internal to the output layer: appends bytes to an open output file
// (52 not open, 54 open for reading, 61 disk full).
void escribir_en_archivo(int numero_archivo, std::string_view bytes);
// `escribir_en_archivo` of `linea`, then of CR LF: the same bytes and the
// same writes, in one call.
void escribir_linea_en_archivo(int numero_archivo, std::string_view linea);

}  // namespace sesion
