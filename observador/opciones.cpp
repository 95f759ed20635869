#include "observador/opciones.h"

#include "astro/fechas_de_orden.h"
#include "observador/lugar.h"
#include "sesion/texto.h"
#include "sesion/zona_horaria.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace observador {

namespace {

constexpr std::string_view uso =
    "Uso: visibilidad --lugar LUGAR [--cometa N|NOMBRE --paso MINUTOS] [opciones]\n"
    "Cu\u00e1ndo est\u00e1 cada cometa del cat\u00e1logo de noche sobre la altura m\u00ednima, con Luna,\n"
    "constelaci\u00f3n, salida, tr\u00e1nsito, puesta y movimiento, o (--cometa) su efem\u00e9ride.\n"
    "\n";

constexpr std::string_view pie =
    "Salida: 0 hay l\u00edneas; 1 ninguna ventana; 2 l\u00ednea de \u00f3rdenes err\u00f3nea;\n"
    "3 cat\u00e1logo ilegible o salida que no se puede escribir. Ver visibilidad(1).\n";

// The command's exit statuses, as its help says them.
const std::vector<estado_orden> estados = {
    {salida_hecho, "hay l\u00edneas"},
    {salida_nada, "ninguna ventana"},
    {salida_uso, "l\u00ednea de \u00f3rdenes err\u00f3nea"},
    {salida_archivos, "cat\u00e1logo ilegible o salida que no se puede escribir"},
};

// --lugar: a site as `leer_lugar` reads it; `dado` is set too.
valor_opcion lugar(sitio& destino, bool& dado) {
  return leido_por(tipo_valor::lugar, [&destino, &dado](const std::string& v) {
    sitio s;
    std::string e = leer_lugar(v, s);
    if (e.empty()) destino = s, dado = true;
    return e;
  });
}

// --zona: a zone of the system's database, kept by its name.
valor_opcion zona(std::optional<std::string>& destino) {
  return leido_por(tipo_valor::texto, [&destino](const std::string& v) {
    zona_horaria z;
    std::string e = elegir_zona(v, z);
    if (e.empty()) destino = z.nombre;
    return e;
  });
}

// The command's table, its readers writing into `o` (and `con_lugar`).
orden tabla_visibilidad(opciones_visibilidad& o, bool& con_lugar) {
  return {"visibilidad",
          uso,
          {
              {"--lugar", lugar(o.lugar, con_lugar), "LUGAR",
               "LAT,LON[,ALT]: 41.4N,2.2E; 33 52 S,151 12 E; o nombre"},
              {"--desde", fecha(o.desde), "AAAA-MM-DD",
               "primera noche (hoy, en el lugar, si falta)"},
              {"--noches", entero_positivo(o.noches), "N", "n\u00famero de noches (1)"},
              {"--crepusculo", numero(o.crepusculo, {-18, 0}), "G",
               "altura del Sol que cierra la noche, -18 a 0 (-12)"},
              {"--altura-minima", numero(o.altura_minima, {-90, 90, true}), "G",
               "altura m\u00ednima del cometa, grados (15)"},
              {"--limite-magnitud", numero(o.limite_magnitud), "M",
               "s\u00f3lo cometas m\u00e1s brillantes que M"},
              {"--cometas", entero_positivo(o.cometas), "N",
               "s\u00f3lo los cometas 1 a N (todos los de nombre.txt)"},
              {"--luna-abajo", bandera(o.luna_abajo), "",
               "s\u00f3lo las partes de las ventanas sin Luna"},
              {"--csv", bandera(o.csv), "", "CSV con cabecera en lugar de la tabla (horas UTC)"},
              {"--zona", zona(o.zona), "ZONA", "horas de la tabla en ZONA (Europe/Madrid; local)"},
              {"--refraccion", bandera(o.refraccion), "",
               "suma la refracci\u00f3n est\u00e1ndar a la altura"},
              {"--cometa", texto(o.cometa), "N|NOMBRE",
               "efem\u00e9ride de un cometa (n\u00famero o nombre)"},
              {"--paso", numero(o.paso_minutos, {0.1, 1440}), "MINUTOS",
               "intervalo de la efem\u00e9ride, 0.1 a 1440"},
              {"--pagina", archivo(o.pagina, false), "ARCHIVO",
               "p\u00e1gina HTML con el calendario de cada cometa"},
              {"--dos-cuerpos", bandera(o.dos_cuerpos), "",
               "\u00f3rbitas del cat\u00e1logo sin llevar bajo los planetas"},
              {"--todo", bandera(o.todo), "",
               "la efem\u00e9ride de todo el d\u00eda, no s\u00f3lo de la noche"},
          },
          pie,
          0,
          tipo_valor::ninguno,
          estados};
}

// What is wrong with the options taken together, or empty.
std::string combinacion_erronea(const opciones_visibilidad& o, bool con_lugar) {
  if (!con_lugar) return "falta --lugar LAT,LON[,ALTURA_M]";
  if (o.cometa && !o.paso_minutos) return "--cometa necesita --paso MINUTOS";
  if (!o.cometa && (o.paso_minutos || o.todo)) return "--paso y --todo son de la efem\u00e9ride de --cometa";
  if (o.cometa && o.cometas) return "--cometa y --cometas no van juntas";
  if (o.cometa && o.pagina) return "--pagina es de la tabla, no de la efem\u00e9ride de --cometa";
  return "";
}

}  // namespace

lectura_de_opciones leer_opciones(const std::vector<std::string>& argumentos) {
  lectura_de_opciones l;
  opciones_visibilidad& o = l.opciones;
  bool con_lugar = false;
  l.linea = leer_linea(tabla_visibilidad(o, con_lugar), argumentos);
  linea_leida& linea = l.linea;
  if (linea.error.empty() && !linea.ayuda && !linea.version)
    linea.error = combinacion_erronea(o, con_lugar);
  return l;
}

const orden& orden_visibilidad() {
  // Its readers write into options of their own: this table is read for
  // its texts (the help, the completion, the manual's check).
  static opciones_visibilidad ningunas;
  static bool ningun_lugar = false;
  static const orden t = tabla_visibilidad(ningunas, ningun_lugar);
  return t;
}

}  // namespace observador
