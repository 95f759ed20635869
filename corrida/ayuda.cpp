#include "corrida/ayuda.h"

#include <string>

#include "sesion/propios.h"

using namespace sesion;

namespace corrida {

std::string_view ayuda_efemerides() {
  // The sample's folder as this copy of the program finds it.
  static const std::string texto =
      std::string(
          "Uso: efemerides            (sin argumentos: el men\u00fa)\n"
          "     efemerides --help | --version\n"
          "\n"
          "Calcula efem\u00e9rides ecuatoriales (equinoccio 2000,0) de un grupo de cometas:\n"
          "ascensi\u00f3n recta, declinaci\u00f3n, distancias a la Tierra y al Sol, "
          "elongaci\u00f3n,\n"
          "\u00e1ngulo de fase y magnitud, en una serie de fechas. Todo se pregunta por\n"
          "teclado. En el men\u00fa, 1, 2 y 3 preparan el cat\u00e1logo desde elem4.txt o\n"
          "tp.txt; cualquier otra respuesta (4) empieza una corrida.\n"
          "\n"
          "Lee de la carpeta actual el cat\u00e1logo: nombre.txt, peri.txt, nodo.txt,\n"
          "inclina.txt, campo_e.txt, campo_q.txt, magnitud.txt, a\u00f1o.txt, mes.txt y\n"
          "dia.txt, un valor por l\u00ednea, la l\u00ednea N para el cometa N (las que\n"
          "escribe terminan en CR LF). importar_mpc los escribe desde la lista del\n"
          "Minor Planet Center; hay un cat\u00e1logo de ejemplo en\n") +
      ruta_propia("ejemplo") +
      "/\n"
      "\n"
      "Escribe cada l\u00ednea de la corrida en la pantalla y la a\u00f1ade al final de\n"
      "EFC2000.DAT, en la carpeta actual, que nunca se vac\u00eda.\n"
      "\n";
  return texto;
}

const orden& orden_efemerides() {
  static const orden o{
      "efemerides",
      ayuda_efemerides(),
      {},
      "",
      0,
      tipo_valor::ninguno,
      {
          {salida_hecho, "fin normal (tambi\u00e9n tras FUERA DE LIMITE)"},
          {salida_nada, "informe de error o interrupci\u00f3n con Ctrl+C"},
          {salida_uso, "l\u00ednea de \u00f3rdenes err\u00f3nea"},
          {salida_archivos, "la ayuda o la versi\u00f3n no se pueden escribir", false},
      }};
  return o;
}

}  // namespace corrida
