// Small text helpers of the charts, the pages and the CSV writers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sesion/texto.h"  // escapar_html

namespace dibujo {

// Appends `valor` with exactly `decimales` decimals ("19.675333"); a value
// too long for that (beyond 1e60) in its shortest exponent form ("1e+70"),
// never a text that reads as another number.
void agregar_fijo(std::string& s, double valor, int decimales);

// Appends printf's "%.*f" text of `valor` with `decimales` decimals: as
// agregar_fijo, but a negative value that rounds to zero keeps its sign
// ("-0.0").
void agregar_como_printf(std::string& s, double valor, int decimales);

// Appends `valor` with `decimales` decimals (0 to 9) by whole-number
// arithmetic, for the many numbers of a chart ("-3.5", "0.0", "12.345678").
// The value is rounded to the nearest; a value whose digits pass 15 goes
// through agregar_fijo.
void agregar_decimal(std::string& s, double valor, int decimales);

// A point of a drawing, SVG user units.
struct punto {
  double x = 0, y = 0;
};

// Appends a path's command `orden` ('M', 'L') and its point, each
// coordinate to one decimal: "M12.5 40.0".
void agregar_paso_de_camino(std::string& d, char orden, punto p);

// Appends `<polyline ` `atributos` ` points="x,y x,y ..."/>` and a line end,
// each coordinate written by `numero`.
void agregar_polilinea(std::string& s, std::string_view atributos, const std::vector<punto>& p,
                       void (*numero)(std::string&, double));

}  // namespace dibujo
