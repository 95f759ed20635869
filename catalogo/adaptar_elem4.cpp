// Menu choice 3: "elem4.txt" in the layout prepared for the outside vendor's
// software, into "magnitud.txt", "tp.txt" and side files that nothing else
// reads; the main element files are not touched.
#include "catalogo/campos.h"
#include "catalogo/herramientas.h"
#include "catalogo/importacion.h"
#include "sesion/errores.h"
#include "astro/calendario.h"

namespace {

using enum tipo_valor;

// "elem4.txt", second layout: name, a number, perihelion time (three numbers
// as one text), q (AU), e, argument of perihelion, node, inclination
// (degrees), absolute magnitude, and a number and a text not kept.
constexpr tipo_valor formato_elem4[] = {texto, doble,  texto, doble, doble, doble,
                                        doble, simple, doble, doble, texto};

// Fifteen files open at once with the source.
constexpr archivo_salida salidas_elem4[] = {
    {1, "nom.txt"},   {3, "p8.txt"},  {4, "n8.txt"},  {5, "i8.txt"},   {6, "q8.txt"},
    {7, "e8.txt"},    {8, "a5.txt"},  {9, "m5.txt"},  {10, "d5.txt"},  {11, archivo_magnitud},
    {12, archivo_tp}, {13, "y5.txt"}, {14, "s8.txt"}, {15, "g8$.txt"},
};

// The month of a fresh calendar-date record (0) goes to "m5.txt"; "g8$.txt"
// gets an empty line; "a5.txt", "d5.txt", "y5.txt" and "s8.txt" get nothing.
constexpr fecha_calendario fecha_sin_leer{};

constexpr item_escrito orden_elem4[] = {
    {1, 1},                             // name to "nom.txt"
    {3, 6},                             // argument of perihelion to "p8.txt"
    {4, 7},                             // node to "n8.txt"
    {5, 8},                             // inclination to "i8.txt"
    {6, 4},                             // q to "q8.txt"
    {7, 5},                             // e to "e8.txt"
    {12, 3},                            // perihelion time to "tp.txt"
    {9, 0, doble, fecha_sin_leer.mes},  // 0 to "m5.txt"
    {15, 0, texto},                     // empty line to "g8$.txt"
    {11, 9},                            // absolute magnitude to "magnitud.txt"
};

}  // namespace

void adaptar_elem4() {
  importar_lista("elem4.txt", formato_elem4, salidas_elem4, orden_elem4);
  terminar_programa(0);
}
