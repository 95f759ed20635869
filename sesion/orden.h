// The command kit: one command line, one voice and one exit for the five
// commands. Each command describes its options in a table (`orden`), one row
// an option with the reader of its value; the parsing and the refusal of
// every value, the help's option lines, the bash completion and the check of
// the manual pages are made from it.
//
// The rules of every command line:
//  1. `-h` is `--help`. `--help` or `--version` answers and ends, once the
//     whole line has been read and found right; the two together are an
//     error.
//  2. `--opcion valor` is `--opcion=valor`; an option without a value
//     refuses `=`.
//  3. `--` ends the options: every word after it is an argument. A lone `-`
//     is an argument too (the standard input where a file is read, the
//     standard output where one is written).
//  4. An option not marked repeatable and given twice is an error; a value
//     is read whole by its row's reader or refused, naming the option.
//  5. Errors are one line on standard error, "<orden>: <motivo> (pruebe
//     '<orden> --help')", and exit status `salida_uso`.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sesion {

// The exit statuses of every command.
enum estado_salida : int {
  salida_hecho = 0,     // done
  salida_nada = 1,      // nothing to do: no comet, no line, no run to draw
  salida_uso = 2,       // a wrong command line
  salida_archivos = 3,  // an input that cannot be read or an output that cannot be written
};

// What an option's value is: it decides its help placeholder's meaning and
// its completion (`archivo` completes file names).
enum class tipo_valor {
  ninguno,
  numero,
  entero,
  fecha,
  intervalo,
  lugar,
  archivo,
  texto,
  eleccion
};

// How one option's value is read: its kind and its reader, which puts the
// value into the command's options and answers an empty text, or refuses
// it and says why (without the option's name: the kit puts it first).
// Made by the typed constructors below (and, through `leido_por`, by the
// rooms that own a kind of value: the dates in astro/fechas_de_orden.h, the
// site in observador/opciones.cpp), so that every option has its own reader
// and no option can fall into another.
struct valor_opcion {
  using lector = std::function<std::string(const std::string& valor)>;
  valor_opcion(tipo_valor tipo, lector leer, bool repetible = false)
      : tipo(tipo), leer(std::move(leer)), repetible(repetible) {}
  tipo_valor tipo;  // ninguno: a flag, without value (`leer` gets "")
  lector leer;
  bool repetible;  // may be given several times (its values are gathered)
};

// One option of a command: one row of its table.
struct opcion_orden {
  std::string_view nombre;    // "--h-max"
  valor_opcion valor;         // its kind and its reader
  std::string_view marcador;  // the value as the help writes it: "H"
  std::string_view ayuda;     // its help; each "\n" starts a further line
  // The bash completion's candidates for its value: a shell command that
  // prints them, one a line (empty: as its kind completes).
  std::string_view candidatos = {};
};

// A heading of the help among the rows (made by `titulo`): the options after
// it, to the next heading, are listed under it; the options before the first
// heading are the command's general ones. It has no name and is never read
// from a command line.
opcion_orden titulo(std::string_view texto);
inline bool es_titulo(const opcion_orden& op) { return op.nombre.empty(); }

// One exit status of a command and what it means, as its help says it
// (the manual page says each at length).
struct estado_orden {
  int estado;
  std::string_view significado;
  bool en_la_ayuda = true;  // the interactive program's help leaves out its 3
};

// A command: its name, its help around the option lines, its options, the
// arguments it takes after them and its exit statuses.
struct orden {
  std::string_view nombre;             // "importar_mpc"
  std::string_view uso;                // the help before the option lines
  std::vector<opcion_orden> opciones;  // besides --help and --version; with headings
  std::string_view pie;                // the help after the option lines
  std::size_t argumentos_maximos = 0;  // words that are not options
  tipo_valor tipo_argumento = tipo_valor::ninguno;
  std::vector<estado_orden> estados;  // every status the command ends with
  // Said in the help's paragraph of exit statuses after them ("Ver
  // visibilidad(1).").
  std::string_view tras_estados = {};
};

// The readers of the kinds of value. Each refuses a value with one wording
// for its kind, the value quoted: "'x' no es un n\u00famero".
//
// A flag: true when given.
valor_opcion bandera(bool& destino);
// A plain decimal number ("-2.5", "10", ".5"; no exponent, no "inf" or
// "nan"); `dada`, when given, is set too.
valor_opcion numero(double& destino, bool* dada = nullptr);
valor_opcion numero(std::optional<double>& destino);
// The same within [minimo, maximo], or strictly between them when
// `extremos_excluidos`.
struct limites_numero {
  double minimo, maximo;
  bool extremos_excluidos = false;
};
valor_opcion numero(double& destino, limites_numero limites);
valor_opcion numero(std::optional<double>& destino, limites_numero limites);
// Every value of a repeatable option of numbers within the limits, in order.
valor_opcion numeros(std::vector<double>& destino, limites_numero limites);
// A whole number from 1 up, in decimal digits.
valor_opcion entero_positivo(int& destino);
valor_opcion entero_positivo(std::optional<int>& destino);
valor_opcion entero_positivo(std::optional<std::size_t>& destino);
// A text that is not empty nor only blanks, kept as given; `textos` gathers
// every value of a repeatable option.
valor_opcion texto(std::optional<std::string>& destino);
valor_opcion textos(std::vector<std::string>& destino);
// A file's name; "-", the standard stream, only when `admite_estandar`.
valor_opcion archivo(std::optional<std::string>& destino, bool admite_estandar);
// A value of kind `tipo` read by `leer` (a kind whose reader lives in the
// room that owns it, or a check of one value that only this option makes).
valor_opcion leido_por(tipo_valor tipo, valor_opcion::lector leer);
// Which of `palabras` is `valor`, into `indice`; the refusal ("'3' no es
// 1 ni 2") when none.
std::string elegir_palabra(const std::string& valor, std::span<const std::string_view> palabras,
                           std::size_t& indice);
// One of the words of `opciones`, its value into `destino`.
template <class T>
valor_opcion eleccion(std::optional<T>& destino,
                      std::vector<std::pair<std::string_view, T>> opciones) {
  return leido_por(tipo_valor::eleccion, [&destino, opciones](const std::string& v) {
    std::vector<std::string_view> palabras;
    for (const auto& o : opciones) palabras.push_back(o.first);
    std::size_t k = 0;
    std::string e = elegir_palabra(v, palabras, k);
    if (e.empty()) destino = opciones[k].second;
    return e;
  });
}

// A command line read.
struct linea_leida {
  bool ayuda = false, version = false;
  std::vector<std::string> argumentos;  // the words that are not options, in order
  std::string error;                    // empty when the line is right; else why, in one line
};

// Reads `argumentos` (after the command's name) by the rules above, giving
// each option's value to its row's reader in the order of the line.
linea_leida leer_linea(const orden& o, const std::vector<std::string>& argumentos);

// The whole help: `uso`, the option lines, `pie`, and the paragraph of
// exit statuses (`parrafo_de_estados`). The general options come first,
// with the kit's --help and --version, then each heading with its options.
std::string texto_ayuda(const orden& o);
// "Estado de salida: 0 ...; 1 ...; 2 ....", each status of `o.estados` the
// help says with its meaning, then `o.tras_estados`, broken into lines of
// at most `ancho_estados` characters; empty when it says no status.
std::string parrafo_de_estados(const orden& o);
// The width of that paragraph's lines, characters: the interactive
// program's help has always been written to it.
inline constexpr std::size_t ancho_estados = 74;
// "<orden> <version>\n".
std::string texto_version(const orden& o);
// A bash completion script for the command.
std::string completado_bash(const orden& o);

// Answers a line read: its error on `errores` (then `salida_uso`), the help
// or the version on `salida` (then `salida_hecho`); nothing when the command
// goes on.
std::optional<int> atender_linea(const orden& o, const linea_leida& l, std::ostream& salida,
                                 std::ostream& errores);

// "<orden>: " on `errores`, for one diagnostic line; the command is the one
// `ejecutar_orden` runs (a command run in-process names itself with
// `nombrar_orden`).
std::ostream& diagnostico(std::ostream& errores);
void nombrar_orden(std::string_view nombre);
const std::string& nombre_de_orden();
// The hint that ends a wrong command line's message.
std::string pista(const orden& o);

// Whether a file name means the standard input or output.
inline bool es_estandar(std::string_view ruta) { return ruta == "-"; }

// A command's body: the words after its name, its data stream and its
// diagnostics stream (a command writes nowhere else); its exit status.
using cuerpo_orden = std::function<int(const std::vector<std::string>& argumentos,
                                       std::ostream& salida, std::ostream& errores)>;

// Runs a command's `cuerpo` with the words after its name on the standard
// output and error, then closes the standard output: a write or close that
// failed ends with one message on standard error and `salida_archivos`,
// whatever `cuerpo` returned. SIGPIPE keeps its default: `orden | head` ends
// quietly. A file-size limit makes writes fail instead of killing the
// command (SIGXFSZ ignored); memory or threads refused by the system end
// `cuerpo` with one message and `salida_nada`.
int ejecutar_orden(const orden& o, int argc, char** argv, const cuerpo_orden& cuerpo);

// The command line of a command that takes nothing but --help and --version
// (the interactive program): `programa` when there are no words; otherwise
// the exit status once they are answered, as `ejecutar_orden` ends.
int ejecutar_interactivo(const orden& o, int argc, char** argv,
                         const std::function<int()>& programa);

}  // namespace sesion
