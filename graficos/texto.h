// Small text helpers of the page and the CSV writers.
#pragma once

#include <string>
#include <string_view>

// Appends `valor` with exactly `decimales` decimals ("19.675333").
void agregar_fijo(std::string& s, double valor, int decimales);

// `texto` (UTF-8) with &, <, > and " written as character references, so it
// can stand in HTML and XML text and attributes.
std::string escapar_html(std::string_view texto);
