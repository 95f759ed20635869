// Menu choice 2: the perihelion times of "tp.txt" split into the year, month
// and day files.
#include "catalogo/campos.h"
#include "corrida/herramientas.h"
#include "corrida/importacion.h"
#include "sesion/archivos.h"
#include "sesion/avisos.h"
#include "sesion/consola.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

constexpr archivo_reemplazado salidas_tp[] = {
    {numero_año, archivo_año},
    {numero_mes, archivo_mes},
    {numero_dia, archivo_dia},
};

// One line of "tp.txt": year, month and day with fraction, read into `fecha`
// and written from there, each a double on its own line.
void dividir_fecha(fecha_calendario& fecha) {
  fecha.año = leer_valor(numero_fuente, precision::doble);
  fecha.mes = leer_valor(numero_fuente, precision::doble);
  fecha.dia = leer_valor(numero_fuente, precision::doble);
  escribir_numero(numero_año, fecha.año, precision::doble, true);
  escribir_numero(numero_mes, fecha.mes, precision::doble, true);
  escribir_numero(numero_dia, fecha.dia, precision::doble, true);
}

}  // namespace

void adaptar_tp(fecha_calendario& fecha) {
  if (!convertir_lista(archivo_tp, salidas_tp, [&] { dividir_fecha(fecha); }))
    avisar("tp.txt no tiene ninguna fecha: a\u00f1o.txt, mes.txt y dia.txt quedan como estaban");
}

}  // namespace corrida
