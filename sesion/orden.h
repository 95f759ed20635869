// The command kit: one command line, one voice and one exit for the four
// commands. Each command describes its options in a table (`orden`); the
// parsing, the help's option lines and the bash completion are made from it.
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
//     is read whole by the command's reader or refused, naming the option.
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
#include <vector>

// The exit statuses of every command.
enum estado_salida : int {
  salida_hecho = 0,     // done
  salida_nada = 1,      // nothing to do: no comet, no line, no run to draw
  salida_uso = 2,       // a wrong command line
  salida_archivos = 3,  // an input that cannot be read or an output that cannot be written
};

// What an option's value is: it decides its help placeholder's meaning and
// its completion (`archivo` completes file names).
enum class tipo_valor { ninguno, numero, entero, fecha, intervalo, lugar, archivo, texto };

// One option of a command.
struct opcion_orden {
  std::string_view nombre;                // "--h-max"
  tipo_valor tipo = tipo_valor::ninguno;  // ninguno: a flag, without value
  std::string_view marcador;              // the value as the help writes it: "H"
  std::string_view ayuda;                 // its help; each "\n" starts a further line
  bool repetible = false;                 // may be given several times
};

// A command: its name, its help around the option lines, its options and
// the arguments it takes after them.
struct orden {
  std::string_view nombre;                 // "importar_mpc"
  std::string_view uso;                    // the help before the option lines
  std::span<const opcion_orden> opciones;  // besides --help and --version
  std::string_view pie;                    // the help after the option lines
  std::size_t argumentos_maximos = 0;      // words that are not options
  tipo_valor tipo_argumento = tipo_valor::ninguno;
};

// The command's reading of one option's value (empty for a flag): an empty
// text when taken, else why it is refused (without the option's name).
using aplicar_opcion = std::function<std::string(const opcion_orden&, const std::string& valor)>;

// A command line read.
struct linea_leida {
  bool ayuda = false, version = false;
  std::vector<std::string> argumentos;  // the words that are not options, in order
  std::string error;                    // empty when the line is right; else why, in one line
};

// Reads `argumentos` (after the command's name) by the rules above, giving
// each option's value to `aplicar` in the order of the line.
linea_leida leer_linea(const orden& o, const std::vector<std::string>& argumentos,
                       const aplicar_opcion& aplicar);

// The whole help: `uso`, the option lines, `pie`.
std::string texto_ayuda(const orden& o);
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

// Runs a command's `cuerpo` with the words after its name, then closes the
// standard output: a write or close that failed ends with one message on
// standard error and `salida_archivos`, whatever `cuerpo` returned. SIGPIPE
// keeps its default: `orden | head` ends quietly. A file-size limit makes
// writes fail instead of killing the command (SIGXFSZ ignored); memory or
// threads refused by the system end `cuerpo` with one message and
// `salida_nada`.
int ejecutar_orden(const orden& o, int argc, char** argv,
                   const std::function<int(const std::vector<std::string>&)>& cuerpo);

// The command line of a command that takes nothing but --help and --version
// (the interactive program): nothing when there are no words (the command
// goes on); otherwise the exit status once they are answered, as
// `ejecutar_orden` ends.
std::optional<int> atender_argumentos(const orden& o, int argc, char** argv);
