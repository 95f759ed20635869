/*
 * Answers a lone help or version word at once; every other non-empty line goes to `motivo`, whose
 * first objection becomes the error text.
 */
#include "sesion/linea_ordenes.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

bool es_ayuda(std::string_view a) { return a == "--help" || a == "-h"; }

// Why the arguments are wrong, in one line.
std::string motivo(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (es_ayuda(a) || a == "--version") continue;
    // A lone "-" or an empty word falls through and counts as an argument.
    if (a.size() > 1 && a[0] == '-') return "opci\u00f3n desconocida '" + std::string(a) + "'";
    return "sobra el argumento '" + std::string(a) + "'";
  }
  // Reached only with two or more words, all known: `--help --version` gives "'--help' va sola".
  return std::string("'") + argv[1] + "' va sola";
}

}  // namespace

std::optional<int> atender_argumentos(std::string_view nombre, std::string_view ayuda, int argc,
                                      char** argv) {
  if (argc <= 1) return std::nullopt;
  const std::string_view a = argv[1];
  if (argc == 2 && es_ayuda(a)) return std::cout << ayuda << std::flush, 0;
  if (argc == 2 && a == "--version")
    return std::cout << nombre << " " EFEMERIDES_VERSION "\n" << std::flush, 0;
  std::cerr << nombre << ": " << motivo(argc, argv) << " (pruebe '" << nombre << " --help')\n";
  return 2;
}
