#include "observaciones/opciones.h"

#include <string_view>

#include "catalogo/campos.h"
#include "sesion/archivos_enteros.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace catalogo;

namespace observaciones {

namespace {

constexpr std::string_view uso =
    "Uso: observaciones [opciones] ARCHIVO\n"
    "Ajusta m - 5 log Delta = H + 2,5 n log r a las magnitudes totales de ARCHIVO\n"
    "(registros ICQ de 80 columnas, los de COBS; - es la entrada est\u00e1ndar) de los\n"
    "cometas del cat\u00e1logo de la carpeta, antes y despu\u00e9s del perihelio: un valor\n"
    "por observador y noche, fuera los que distan m\u00e1s de 3 desviaciones robustas.\n"
    "\n";

constexpr std::string_view pie =
    "\n"
    "Con log r en menos de 0,05 se ajusta s\u00f3lo H, con n = K (pendiente.txt, o 4).\n"
    "Hacen falta 5 valores por tramo. K es n: ley H + 5 log Delta + 2,5 K log r.\n"
    "\n";

// --tramo: antes, despu\u00e9s or todo; "despues" too, as a keyboard without
// accents writes it.
valor_opcion tramo(std::optional<tramo_ajuste>& destino) {
  const valor_opcion::lector leer = eleccion(destino, {{"antes", tramo_ajuste::antes},
                                                       {"despu\u00e9s", tramo_ajuste::despues},
                                                       {"todo", tramo_ajuste::todo}})
                                        .leer;
  return leido_por(tipo_valor::eleccion, [leer](const std::string& v) {
    return leer(v == "despues" ? "despu\u00e9s" : v);
  });
}

// The command's exit statuses, as its help says them.
const std::vector<estado_orden> estados = {
    {salida_hecho, "ajustado"},
    {salida_nada, "ning\u00fan tramo con valores bastantes (no se escribe nada)"},
    {salida_uso,
     "l\u00ednea de \u00f3rdenes err\u00f3nea o cometa que no est\u00e1 en el cat\u00e1logo"},
    {salida_archivos, "archivo o cat\u00e1logo ilegible, o salida que no se puede escribir"},
};

// --metodos: capital letters A to Z, each once at most.
valor_opcion letras_de_metodo(std::string& destino) {
  return leido_por(tipo_valor::texto, [&destino](const std::string& v) {
    bool bien = !v.empty();
    for (char c : v) bien = bien && c >= 'A' && c <= 'Z' && v.find(c) == v.rfind(c);
    if (!bien) return citado(v, " no son letras de m\u00e9todo (may\u00fasculas: SBMIE, C)");
    destino = v;
    return std::string();
  });
}

// The command's table, its readers writing into `o`.
orden tabla_observaciones(opciones_observaciones& o) {
  return {
      "observaciones",
      uso,
      {
          {"--cometa", texto(o.cometa), "N|NOMBRE", "s\u00f3lo ese cometa (n\u00famero o nombre)"},
          {"--metodos", letras_de_metodo(o.metodos), "LETRAS",
           "m\u00e9todos que se ajustan (SBMIE, los visuales; C, CCD)"},
          {"--inciertas", bandera(o.inciertas), "",
           "ajusta tambi\u00e9n los valores inciertos (:)"},
          {"--tramo", tramo(o.tramo), "antes|despu\u00e9s|todo",
           "un solo ajuste: antes o despu\u00e9s del perihelio, o todo"},
          {"--csv", bandera(o.csv), "", "CSV con cabecera en lugar de la tabla"},
          {"--residuos", archivo(o.residuos, false), "ARCHIVO",
           "CSV de cada registro: Delta, r, residuo, uso"},
          {"--escribir", bandera(o.escribir), "",
           "H y K en magnitud.txt y pendiente.txt (tramo final)"},
      },
      pie,
      1,
      tipo_valor::archivo,
      estados,
      "Ver observaciones(1)."};
}

}  // namespace

lectura_de_opciones leer_opciones(const std::vector<std::string>& argumentos) {
  lectura_de_opciones l;
  opciones_observaciones& o = l.opciones;
  l.linea = leer_linea(tabla_observaciones(o), argumentos);
  linea_leida& linea = l.linea;
  if (!linea.error.empty() || linea.ayuda || linea.version) return l;
  if (linea.argumentos.empty())
    linea.error = "falta el ARCHIVO de observaciones (- para la entrada est\u00e1ndar)";
  else
    o.archivo = linea.argumentos.front();
  if (o.cometa) o.cometa = recortar(*o.cometa);
  if (linea.error.empty() && o.residuos) {
    std::vector<std::string> entradas = catalogo::rutas_del_catalogo();
    entradas.push_back(o.archivo);
    linea.error = salida_sobre_entrada({*o.residuos}, entradas);
  }
  return l;
}

const orden& orden_observaciones() {
  // Its readers write into options of their own: this table is read for
  // its texts (the help, the completion, the manual's check).
  static opciones_observaciones ningunas;
  static const orden t = tabla_observaciones(ningunas);
  return t;
}

}  // namespace observaciones
