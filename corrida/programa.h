// The whole interactive program: the menu choice and what it starts.
#pragma once

namespace corrida {

// Menu choice 1, 2 or 3 runs its catalogue tool; any other value starts an
// ephemeris run. Never returns: every path ends the program.
[[noreturn]] void programa_efemerides();

}  // namespace corrida
