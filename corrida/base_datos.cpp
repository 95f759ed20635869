// Menu choice 1: the element field files rebuilt from "elem4.txt".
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

// "elem4.txt", first layout: name, perihelion time (three numbers as one
// text), q (AU), e, argument of perihelion, node, inclination (degrees), and
// a number and two texts that the catalogue does not keep.
constexpr tipo_campo formato_base_datos[] = {nombre, texto,  doble, doble, doble,
                                             doble,  simple, doble, texto, texto};

// The month and day of a fresh calendar-date record (0): the perihelion date
// is filled in later from "tp.txt" by menu choice 2. "a\xA4o.txt" and
// "magnitud.txt" get nothing.
constexpr fecha_calendario fecha_sin_leer{};

// Each item: the file it goes to, and the record's value (from 1) it is.
constexpr item_escrito orden_base_datos[] = {
    {numero_nombre, 1},
    {numero_peri, 5},
    {numero_nodo, 6},
    {numero_inclina, 7},
    {numero_campo_q, 3},
    {numero_campo_e, 4},
    {numero_tp, 2},
    {numero_mes, 0, doble, fecha_sin_leer.mes},
    {numero_dia, 0, doble, fecha_sin_leer.dia},
};

}  // namespace

void preparar_base_datos() {
  if (!importar_lista("elem4.txt", formato_base_datos, catalogo_completo, orden_base_datos))
    parar_sin_registros("elem4.txt");
  terminar_programa(0);
}

}  // namespace corrida
