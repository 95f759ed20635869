// The magnitude the page shows for a listed line, and the sentence that
// names its law: every chart, mark and summary row takes it from here.
#pragma once

#include <string_view>

#include "graficos/empaquetado.h"

// The magnitude shown for a line.
double magnitud_mostrada(const linea_tabla& l);

// The law of `magnitud_mostrada`, as the page states it (one Spanish
// sentence, UTF-8).
std::string_view ley_de_magnitud();
