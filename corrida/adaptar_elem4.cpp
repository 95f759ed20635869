// Menu choice 3: "elem4.txt" in the layout prepared for the outside vendor's
// software, into "magnitud.txt", "tp.txt" and side files that nothing else
// reads; the main element files are not touched.
#include "astro/calendario.h"
#include "catalogo/campos.h"
#include "corrida/herramientas.h"
#include "corrida/importacion.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

using enum tipo_campo;

// "elem4.txt", second layout: name, a number, perihelion time (three numbers
// as one text), q (AU), e, argument of perihelion, node, inclination
// (degrees), absolute magnitude, and a number and a text not kept.
constexpr tipo_campo formato_elem4[] = {texto, doble,  texto, doble, doble, doble,
                                        doble, simple, doble, doble, texto};

// Fifteen files open at once with the source.
constexpr archivo_reemplazado salidas_elem4[] = {
    {numero_nombre, "nom.txt"}, {numero_peri, "p8.txt"},
    {numero_nodo, "n8.txt"},    {numero_inclina, "i8.txt"},
    {numero_campo_q, "q8.txt"}, {numero_campo_e, "e8.txt"},
    {numero_año, "a5.txt"},     {numero_mes, "m5.txt"},
    {numero_dia, "d5.txt"},     {numero_magnitud, archivo_magnitud},
    {numero_tp, archivo_tp},    {numero_y5, "y5.txt"},
    {numero_s8, "s8.txt"},      {numero_g8, "g8$.txt"},
};

// The month of a fresh calendar-date record (0) goes to "m5.txt"; "g8$.txt"
// gets an empty line; "a5.txt", "d5.txt", "y5.txt" and "s8.txt" get nothing.
constexpr fecha_calendario fecha_sin_leer{};

// Each item: the file it goes to, and the record's value (from 1) it is.
constexpr item_escrito orden_elem4[] = {
    {numero_nombre, 1},    {numero_peri, 6},
    {numero_nodo, 7},      {numero_inclina, 8},
    {numero_campo_q, 4},   {numero_campo_e, 5},
    {numero_tp, 3},        {numero_mes, 0, doble, fecha_sin_leer.mes},
    {numero_g8, 0, texto}, {numero_magnitud, 9},
};

}  // namespace

void adaptar_elem4() {
  if (!importar_lista("elem4.txt", formato_elem4, salidas_elem4, orden_elem4))
    parar_sin_registros("elem4.txt");
  terminar_programa(0);
}

}  // namespace corrida
