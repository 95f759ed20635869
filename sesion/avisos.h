// Notes for the user on standard error, beside the screen: what a command
// did besides its described work, or why it did nothing.
#pragma once

#include <string_view>

// Writes the command's name, ": ", `texto` (UTF-8) and a line end to
// standard error.
void avisar(std::string_view texto);
