// Menu choice 1: the element field files rebuilt from "elem4.txt".
#include "catalogo/campos.h"
#include "catalogo/herramientas.h"
#include "catalogo/importacion.h"
#include "sesion/errores.h"
#include "astro/calendario.h"

namespace {

using enum tipo_valor;

// "elem4.txt", first layout: name, perihelion time (three numbers as one
// text), q (AU), e, argument of perihelion, node, inclination (degrees), and
// a number and two texts that the catalogue does not keep.
constexpr tipo_valor formato_base_datos[] = {texto, texto,  doble, doble, doble,
                                             doble, simple, doble, texto, texto};

constexpr archivo_salida salidas_base_datos[] = {
    {1, archivo_nombre},  {3, archivo_peri},      {4, archivo_nodo}, {5, archivo_inclina},
    {6, archivo_campo_q}, {7, archivo_campo_e},   {8, archivo_año},  {9, archivo_mes},
    {10, archivo_dia},    {11, archivo_magnitud}, {12, archivo_tp},
};

// The month and day of a fresh calendar-date record (0): the perihelion date
// is filled in later from "tp.txt" by menu choice 2. "a\xA4o.txt" and
// "magnitud.txt" get nothing.
constexpr fecha_calendario fecha_sin_leer{};

constexpr item_escrito orden_base_datos[] = {
    {1, 1},                              // name to "nombre.txt"
    {3, 5},                              // argument of perihelion to "peri.txt"
    {4, 6},                              // node to "nodo.txt"
    {5, 7},                              // inclination to "inclina.txt"
    {6, 3},                              // q to "campo_q.txt"
    {7, 4},                              // e to "campo_e.txt"
    {12, 2},                             // perihelion time to "tp.txt"
    {9, 0, doble, fecha_sin_leer.mes},   // 0 to "mes.txt"
    {10, 0, doble, fecha_sin_leer.dia},  // 0 to "dia.txt"
};

}  // namespace

void preparar_base_datos() {
  importar_lista("elem4.txt", formato_base_datos, salidas_base_datos, orden_base_datos);
  terminar_programa(0);
}
