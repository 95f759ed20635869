// Menu choice 2: the perihelion times of "tp.txt" split into the year, month
// and day files.
#include "catalogo/campos.h"
#include "catalogo/herramientas.h"
#include "catalogo/importacion.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"

namespace {

constexpr archivo_salida salidas_tp[] = {
    {8, archivo_año},
    {9, archivo_mes},
    {10, archivo_dia},
};

// One line of "tp.txt": year, month and day with fraction, read into `fecha`
// and written from there, each a double on its own line.
void dividir_fecha(fecha_calendario& fecha) {
  fecha.año = leer_valor(archivo_fuente, precision::doble);
  fecha.mes = leer_valor(archivo_fuente, precision::doble);
  fecha.dia = leer_valor(archivo_fuente, precision::doble);
  escribir_numero(8, fecha.año, precision::doble, true);
  escribir_numero(9, fecha.mes, precision::doble, true);
  escribir_numero(10, fecha.dia, precision::doble, true);
}

}  // namespace

void adaptar_tp(fecha_calendario& fecha) {
  convertir_lista(archivo_tp, salidas_tp, [&] { dividir_fecha(fecha); });
}
