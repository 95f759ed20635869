#include "observador/opciones.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "observador/lugar.h"
#include "sesion/cerrojo.h"
#include "sesion/texto.h"
#include "sesion/zona_horaria.h"


namespace {

constexpr std::string_view uso =
    "Uso: visibilidad --lugar LUGAR [--cometa N|NOMBRE --paso MINUTOS] [opciones]\n"
    "Cu\u00e1ndo est\u00e1 de noche sobre la altura m\u00ednima cada cometa del cat\u00e1logo de la\n"
    "carpeta actual, con Luna, constelaci\u00f3n, salida, tr\u00e1nsito, puesta y movimiento;\n"
    "con --cometa, su efem\u00e9ride cada MINUTOS. Magnitud: MPC, K de pendiente.txt o 4.\n";

constexpr std::string_view pie =
    "Salida: 0 hay l\u00edneas; 1 ninguna ventana; 2 l\u00ednea de \u00f3rdenes err\u00f3nea;\n"
    "3 cat\u00e1logo ilegible o salida que no se puede escribir. Ver visibilidad(1).\n";

constexpr opcion_orden opciones[] = {
    {"--lugar", tipo_valor::lugar, "LUGAR",
     "LAT,LON[,ALT]: 41.4N,2.2E; 33 52 S,151 12 E; o nombre"},
    {"--desde", tipo_valor::fecha, "AAAA-MM-DD", "primera noche (hoy, en el lugar, si falta)"},
    {"--noches", tipo_valor::entero, "N", "n\u00famero de noches (1)"},
    {"--crepusculo", tipo_valor::numero, "G", "altura del Sol que cierra la noche, -18 a 0 (-12)"},
    {"--altura-minima", tipo_valor::numero, "G", "altura m\u00ednima del cometa, grados (15)"},
    {"--limite-magnitud", tipo_valor::numero, "M", "s\u00f3lo cometas m\u00e1s brillantes que M"},
    {"--cometas", tipo_valor::entero, "N", "s\u00f3lo los cometas 1 a N (todos los de nombre.txt)"},
    {"--luna-abajo", tipo_valor::ninguno, "", "s\u00f3lo las partes de las ventanas sin Luna"},
    {"--csv", tipo_valor::ninguno, "", "CSV con cabecera en lugar de la tabla (horas UTC)"},
    {"--zona", tipo_valor::texto, "ZONA", "horas de la tabla en ZONA (Europe/Madrid; local)"},
    {"--refraccion", tipo_valor::ninguno, "", "suma la refracci\u00f3n est\u00e1ndar a la altura"},
    {"--cometa", tipo_valor::texto, "N|NOMBRE", "efem\u00e9ride de un cometa (n\u00famero o nombre)"},
    {"--paso", tipo_valor::numero, "MINUTOS", "intervalo de la efem\u00e9ride, 0.1 a 1440"},
    {"--pagina", tipo_valor::archivo, "ARCHIVO", "p\u00e1gina HTML con el calendario de cada cometa"},
    {"--todo", tipo_valor::ninguno, "", "la efem\u00e9ride de todo el d\u00eda, no s\u00f3lo de la noche"},
    {"--espera", tipo_valor::numero, "SEGUNDOS",
     "l\u00edmite de la espera a que otra orden deje la carpeta"},
};

constexpr orden orden_vis{"visibilidad", uso, opciones, pie, 0, tipo_valor::ninguno};


bool numero(const std::string& t, double& v) { return leer_numero_estricto(t, v); }

bool entero_positivo(const std::string& t, int& v) {
  long long n = 0;
  if (!leer_entero_estricto(t, n) || n <= 0 || n > std::numeric_limits<int>::max()) return false;
  v = int(n);
  return true;
}



using lector = std::function<std::string(const std::string&, opciones_visibilidad&)>;

std::string con_numero(const std::string& v, double& destino) {
  return numero(v, destino) ? "" : "'" + v + "' no es un n\u00famero";
}

std::string con_entero(const std::string& v, int& destino) {
  return entero_positivo(v, destino) ? "" : "'" + v + "' no es un entero positivo";
}

// The options that take a value.
const std::map<std::string, lector>& lectores() {
  static const std::map<std::string, lector> tabla = {
      {"--lugar", [](const std::string& v, opciones_visibilidad& o) { return leer_lugar(v, o.lugar); }},
      {"--desde",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         fecha_calendario f;
         switch (leer_fecha_iso(v, f)) {
           case lectura_de_fecha::valida:
             break;
           case lectura_de_fecha::mal_escrita:
             return "'" + v + "' no es una fecha AAAA-MM-DD";
           case lectura_de_fecha::dia_inexistente:
             return "'" + v + "' no es una fecha del calendario (AAAA-MM-DD; tras el 1582-10-04 "
                              "viene el 1582-10-15)";
         }
         o.desde = f;
         return "";
       }},
      {"--noches",
       [](const std::string& v, opciones_visibilidad& o) { return con_entero(v, o.noches); }},
      {"--crepusculo",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         std::string e = con_numero(v, o.crepusculo);
         if (e.empty() && (o.crepusculo < -18 || o.crepusculo > 0))
           e = "la altura del Sol debe estar entre -18 y 0 grados";
         return e;
       }},
      {"--altura-minima",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         std::string e = con_numero(v, o.altura_minima);
         if (e.empty() && std::fabs(o.altura_minima) >= 90)
           e = "la altura debe estar entre -90 y 90 grados";
         return e;
       }},
      {"--limite-magnitud",
       [](const std::string& v, opciones_visibilidad& o) {
         double m = 0;
         std::string e = con_numero(v, m);
         if (e.empty()) o.limite_magnitud = m;
         return e;
       }},
      {"--cometas",
       [](const std::string& v, opciones_visibilidad& o) {
         int n = 0;
         std::string e = con_entero(v, n);
         if (e.empty()) o.cometas = n;
         return e;
       }},
      {"--zona",
       [](const std::string& v, opciones_visibilidad& o) {
         zona_horaria z;
         std::string e = elegir_zona(v, z);
         if (e.empty()) o.zona = z.nombre;
         return e;
       }},
      {"--cometa",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         if (recortar(v).empty()) return "falta el n\u00famero o el nombre del cometa";
         o.cometa = recortar(v);
         return "";
       }},
      {"--pagina",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         if (v.empty()) return "falta el nombre del archivo de la p\u00e1gina";
         if (v == "-") return "--pagina no puede ir a la salida est\u00e1ndar: all\u00ed va la tabla";
         o.pagina = v;
         return "";
       }},
      {"--espera",
       [](const std::string& v, opciones_visibilidad& o) { return espera_de_texto(v, o.espera); }},
      {"--paso",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         double m = 0;
         std::string e = con_numero(v, m);
         if (e.empty() && (m < 0.1 || m > 1440)) e = "el paso debe estar entre 0.1 y 1440 minutos";
         if (e.empty()) o.paso_minutos = m;
         return e;
       }},
  };
  return tabla;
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
  l.linea =
      leer_linea(orden_vis, argumentos, [&](const opcion_orden& op, const std::string& v) {
        if (op.nombre == "--csv") return o.csv = true, std::string();
        if (op.nombre == "--refraccion") return o.refraccion = true, std::string();
        if (op.nombre == "--luna-abajo") return o.luna_abajo = true, std::string();
        if (op.nombre == "--todo") return o.todo = true, std::string();
        con_lugar = con_lugar || op.nombre == "--lugar";
        return lectores().at(std::string(op.nombre))(v, o);
      });
  linea_leida& linea = l.linea;
  if (linea.error.empty() && !linea.ayuda && !linea.version)
    linea.error = combinacion_erronea(o, con_lugar);
  return l;
}

const orden& orden_visibilidad() { return orden_vis; }
