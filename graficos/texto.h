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

// Appends `valor` with `decimales` decimals (0 to 9) by whole-number
// arithmetic, for the many numbers of a chart ("-3.5", "0.0", "12.345678").
// The value is rounded to the nearest; a value whose digits pass 15 goes
// through agregar_fijo.
void agregar_decimal(std::string& s, double valor, int decimales);
