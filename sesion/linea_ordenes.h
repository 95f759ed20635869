// The command line of a command that takes no arguments but --help and
// --version, as the interactive program does.
#pragma once

#include <optional>
#include <string_view>

// Answers the arguments after the command's name. Nothing when there are
// none (the command goes on); otherwise the exit status once answered: 0
// after --help (`ayuda` on standard output) or --version ("NOMBRE VERSION"),
// 2 after one line on standard error for anything else.
std::optional<int> atender_argumentos(std::string_view nombre, std::string_view ayuda, int argc,
                                      char** argv);
