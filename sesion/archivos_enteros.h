// Whole files by their host path (UTF-8), for the commands that read a log
// and write pages: a file read whole, and a file written beside its final
// name under a provisional one and renamed over it when complete, so an
// existing file is never half replaced. A target that is not a regular file
// (a FIFO, /dev/null) is written through instead.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace sesion {

enum class lectura_registro {
  leido,
  ausente,   // no such file
  ilegible,  // exists but cannot be read (a folder, no permission, an I/O error)
};

// The longest line, in bytes, that the commands' line readers keep whole:
// past it a line is cut, so an endless line (`< /dev/zero`) takes bounded
// memory. Every format the commands read has lines far shorter.
inline constexpr std::size_t largo_maximo_de_linea = std::size_t(1) << 16;

// The whole file at `ruta` ("-" is standard input, read to its end) into
// `bytes`. With `cortadas`, each line is kept to its first
// `largo_maximo_de_linea` bytes (the rest, to its LF, dropped) and the
// lines cut are counted there.
lectura_registro leer_archivo(const std::string& ruta, std::string& bytes,
                              std::size_t* cortadas = nullptr);

// The whole file at `ruta` into `bytes` when it is a regular file of at
// most `bytes_maximos`: an empty text, else why not (Spanish: "no es un
// archivo normal", "pasa de N bytes", or the system's reason). A FIFO is
// never waited on and a device never read, so nothing hangs or fills the
// memory.
std::string leer_archivo_acotado(const std::string& ruta, std::size_t bytes_maximos,
                                 std::string& bytes);

// The warning for `cortadas` lines of `archivo` cut by `leer_archivo`
// (without the command's name, with its line end), or an empty text for none.
std::string aviso_de_lineas_cortadas(std::string_view archivo, std::size_t cortadas);

// Writes `datos` to `ruta` ("-" is standard output). Returns an empty text
// on success, else the system's reason; then nothing at `ruta` has changed.
// Notes:
// 1. A name that is a link is followed: the link's target is written, the
//    link stays. A link to one of the process's own descriptors
//    (/dev/stdout, /dev/fd/N) writes to that descriptor.
// 2. A target that is not a regular file (a device, a FIFO) is written
//    through, never replaced.
// 3. A regular target whose mode bits let this user not write it is
//    refused ("Permission denied"), root included; one replaced keeps its
//    mode (and, replaced by root, its owner).
// 4. The provisional file lies in the target's folder under a short name
//    (".nuevo-XXXXXX"), so the rename replaces the old file in one step and
//    a target of the longest name the system allows can be written; it is
//    flushed before the rename and the folder after it. A failure (a full
//    disk, a file-size limit) removes it, and the break and end signals
//    wait until it is renamed or removed.
// 5. Before a new file of a megabyte or more is written, the old file's
//    pages in the system's cache are let go (the file itself untouched):
//    the new file then gets those pages, instead of pages the kernel must
//    find and clear, which cost graficar's page of the full list some
//    0.15 s of system time.
std::string escribir_archivo(const std::string& ruta, std::string_view datos);

// Where an output named `ruta` goes, as a message says it: "la salida
// est\u00e1ndar" for "-", else the path between single quotes.
std::string destino_de_salida(const std::string& ruta);

// `escribir_archivo(ruta, datos)`; on failure one diagnostic on `errores`,
// "<orden>: no se puede escribir QUE en DESTINO: MOTIVO", `que` what the
// file holds ("la p\u00e1gina") and DESTINO as `destino_de_salida` says it.
// True when written.
bool escribir_o_decir(const std::string& ruta, std::string_view datos, std::string_view que,
                      std::ostream& errores);

// True when `a` and `b` name one regular file as outputs, existing (the
// same device and inode, through any links) or to be created (the same
// folder and name): "a.html" and "./a.html". A device or FIFO named twice
// is not one file that would be replaced.
bool mismo_archivo(const std::string& a, const std::string& b);

// What is wrong when an output of `salidas` is the same file as one of
// `entradas` (`mismo_archivo`: the same device and inode, links followed,
// or a name yet to be made twice), or an empty text. The standard streams
// ("-") and empty names are left out. A command asks it before it writes
// anything, with every file it reads (its catalogue's too), so that no
// output is ever written over what the command reads.
std::string salida_sobre_entrada(const std::vector<std::string>& salidas,
                                 const std::vector<std::string>& entradas);

// Makes the folder `ruta` (one level) unless it is one already. Returns an
// empty text on success, else the system's reason.
std::string crear_carpeta(const std::string& ruta);

}  // namespace sesion
