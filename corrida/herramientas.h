// The catalogue tools of menu choices 1, 2 and 3.
#pragma once

#include "astro/calendario.h"

namespace corrida {

// Menu choice 1: "elem4.txt" (ten values a record) into the element field
// files and "tp.txt". Ends the program.
[[noreturn]] void preparar_base_datos();

// Menu choice 2: "tp.txt" into "a\xA4o.txt", "mes.txt" and "dia.txt", read
// through `fecha`, the run's calendar-date record; closes its files and
// returns, and the run set-up follows.
void adaptar_tp(astro::fecha_calendario& fecha);

// Menu choice 3: "elem4.txt" (eleven values a record) into "magnitud.txt",
// "tp.txt" and the side files. Ends the program.
[[noreturn]] void adaptar_elem4();

}  // namespace corrida
