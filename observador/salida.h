// The outputs of a night of `visibilidad`: its title, an aligned Spanish
// table for people, or CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cielo/noche.h"
#include "cielo/sol_y_luna.h"
#include "observador/detalles.h"
#include "observador/reloj_tabla.h"
#include "observador/ventanas.h"
#include "sesion/tabla_csv.h"

namespace observador {

// One line of output: a window of a comet in a night.
struct linea_visibilidad {
  double noche_0h = 0;  // Julian day of 0 h UT of the night's date
  int numero = 0;       // the comet's number
  std::string nombre;   // UTF-8
  ventana v;
  detalles_ventana d;          // at v.mejor
  cielo::paso_diario paso;     // the comet's pass in the night's day
  cielo::sol_y_luna sol_luna;  // the night's Sun and Moon (the CSV's last columns)
};

// The CSV's columns, in order: the night, the comet, the window's times,
// its places and quantities at the highest moment (decimal degrees and
// hours, the name quoted when it holds a comma, a quote or a line end), the
// comet's pass, and the night's Sun and Moon.
const std::vector<sesion::columna_csv<linea_visibilidad>>& columnas_csv();
// The header line, and one line a window.
std::string cabecera_csv();
std::string linea_csv(const linea_visibilidad& l);

// The columns of the table after the comet's number and name: the name
// `--columnas` gives it, and whether the default table shows it.
struct columna_tabla {
  std::string_view nombre;  // "altura"
  std::string_view rotulo;  // its header, "Altura"
  bool a_la_derecha;        // numbers end where their label ends
  bool por_omision;         // in the table without --columnas
  std::string (*valor)(const linea_visibilidad& l, const reloj_tabla& r);
};
const std::vector<columna_tabla>& columnas_de_tabla();

// The table: a night's title (what the night is, its Sun and Moon, in the
// clock of `r`), and its lines under their header, the columns numbered
// `columnas` of `columnas_de_tabla()`, each as wide as its widest text.
std::string titulo_de_noche(double noche_0h, const cielo::noche& n, double crepusculo,
                            const reloj_tabla& r, const cielo::sol_y_luna* sol_luna = nullptr);
std::string tabla_de_noche(const std::vector<linea_visibilidad>& lineas,
                           const std::vector<std::size_t>& columnas, const reloj_tabla& r);
// What a night without lines says: no comet (`ninguno`), or the one comet
// of an ephemeris, at the minimum altitude or higher.
std::string sin_cometas(double altura_minima, bool ninguno = true);

}  // namespace observador
