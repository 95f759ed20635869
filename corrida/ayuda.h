// The interactive program's answer to --help.
#pragma once

#include <string_view>

// The help (UTF-8), one screen: what the program does, the files it reads
// and writes, the exit statuses.
std::string_view ayuda_efemerides();
