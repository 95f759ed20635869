// Small text helpers of the page and the CSV writers.
#pragma once

#include <string>
#include <string_view>

// Appends `valor` with exactly `decimales` decimals ("19.675333"); a value
// too long for that (beyond 1e60) in its shortest exponent form ("1e+70"),
// never a text that reads as another number.
void agregar_fijo(std::string& s, double valor, int decimales);

// `texto` (UTF-8) with &, <, > and " written as character references, so it
// can stand in HTML and XML text and attributes.
std::string escapar_html(std::string_view texto);
