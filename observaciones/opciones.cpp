#include "observaciones/opciones.h"

#include <string_view>

#include "sesion/texto.h"

namespace observaciones {

namespace {

constexpr std::string_view uso =
    "Uso: observaciones [opciones] ARCHIVO\n"
    "Lee las magnitudes totales de ARCHIVO (registros ICQ de 80 columnas, los de\n"
    "COBS; - es la entrada est\u00e1ndar) de los cometas del cat\u00e1logo de la carpeta\n"
    "actual y ajusta m - 5 log Delta = H + 2,5 n log r por m\u00ednimos cuadrados,\n"
    "antes y despu\u00e9s del perihelio, dejando fuera los valores a m\u00e1s de 3\n"
    "desviaciones robustas. Un valor por observador y noche (su media).\n"
    "\n";

constexpr std::string_view pie =
    "\n"
    "Con un tramo de log r de menos de 0,05 se ajusta s\u00f3lo H, con n = K (la de\n"
    "pendiente.txt, o 4). Hacen falta 5 valores por tramo. --escribir pone H en\n"
    "magnitud.txt y n, la K de la ley, en pendiente.txt.\n"
    "\n"
    "Estado de salida: 0 ajustado; 1 ning\u00fan tramo con valores bastantes (no se\n"
    "escribe nada); 2 l\u00ednea de \u00f3rdenes err\u00f3nea o cometa que no est\u00e1 en el\n"
    "cat\u00e1logo; 3 archivo o cat\u00e1logo ilegible, o salida que no se puede escribir.\n"
    "Ver observaciones(1).\n";

constexpr opcion_orden opciones[] = {
    {"--cometa", tipo_valor::texto, "N|NOMBRE", "s\u00f3lo ese cometa (n\u00famero o nombre)"},
    {"--metodos", tipo_valor::texto, "LETRAS",
     "m\u00e9todos de la columna 27 que se ajustan (SBMIE,\nlos visuales; C es CCD)"},
    {"--inciertas", tipo_valor::ninguno, "", "ajusta tambi\u00e9n los valores inciertos (:)"},
    {"--tramo", tipo_valor::texto, "antes|despues|todo",
     "un solo ajuste: antes o despu\u00e9s del perihelio, o todo"},
    {"--csv", tipo_valor::ninguno, "", "CSV con cabecera en lugar de la tabla"},
    {"--residuos", tipo_valor::archivo, "ARCHIVO",
     "cada observaci\u00f3n con Delta, r, magnitud reducida\ny residuo, en CSV"},
    {"--escribir", tipo_valor::ninguno, "",
     "escribe H y K en magnitud.txt y pendiente.txt (el\ntramo de la \u00faltima observaci\u00f3n, "
     "o el de --tramo)"},
};

constexpr orden orden_obs{"observaciones", uso, opciones, pie, 1, tipo_valor::archivo};

// Letters A to Z, each once at most.
bool letras_de_metodo(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < 'A' || c > 'Z' || t.find(c) != t.rfind(c)) return false;
  return true;
}

std::string aplicar(std::string_view nombre, const std::string& v, opciones_observaciones& o) {
  if (nombre == "--csv") return o.csv = true, "";
  if (nombre == "--inciertas") return o.inciertas = true, "";
  if (nombre == "--escribir") return o.escribir = true, "";
  if (nombre == "--cometa") {
    if (recortar(v).empty()) return "falta el n\u00famero o el nombre del cometa";
    return o.cometa = recortar(v), "";
  }
  if (nombre == "--metodos") {
    if (!letras_de_metodo(v)) return citado(v, " no son letras de m\u00e9todo (may\u00fasculas: SBMIE, C)");
    return o.metodos = v, "";
  }
  if (nombre == "--tramo") {
    if (v == "antes") return o.tramo = tramo_ajuste::antes, "";
    if (v == "despues") return o.tramo = tramo_ajuste::despues, "";
    if (v == "todo") return o.tramo = tramo_ajuste::todo, "";
    return citado(v, " no es antes, despues ni todo");
  }
  // --residuos
  if (v.empty()) return "falta el nombre del archivo de residuos";
  if (es_estandar(v)) return "--residuos no puede ir a la salida est\u00e1ndar: all\u00ed va la tabla";
  return o.residuos = v, "";
}

}  // namespace

lectura_de_opciones leer_opciones(const std::vector<std::string>& argumentos) {
  lectura_de_opciones l;
  opciones_observaciones& o = l.opciones;
  l.linea = leer_linea(orden_obs, argumentos, [&](const opcion_orden& op, const std::string& v) {
    return aplicar(op.nombre, v, o);
  });
  linea_leida& linea = l.linea;
  if (!linea.error.empty() || linea.ayuda || linea.version) return l;
  if (linea.argumentos.empty())
    linea.error = "falta el ARCHIVO de observaciones (- para la entrada est\u00e1ndar)";
  else
    o.archivo = linea.argumentos.front();
  return l;
}

const orden& orden_observaciones() { return orden_obs; }

}  // namespace observaciones
