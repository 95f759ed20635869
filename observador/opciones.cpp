#include "observador/opciones.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "sesion/texto.h"


namespace {

constexpr std::string_view uso =
    "Uso: visibilidad --lugar LAT,LON[,ALTURA_M] [opciones]\n"
    "Para cada noche y cada cometa del cat\u00e1logo de la carpeta actual, los\n"
    "intervalos en que el cometa est\u00e1 sobre la altura m\u00ednima con el Sol bajo\n"
    "el crep\u00fasculo: inicio, fin, hora de mayor altura, altura y acimut, AR y Dec\n"
    "(J2000), magnitud (ley del MPC con la K de pendiente.txt si lo hay; si no,\n"
    "K = 4), Delta, r y elongaci\u00f3n. Horas en UTC.\n"
    "\n";

constexpr std::string_view pie =
    "Posiciones en TT = UTC + Delta T (Espenak-Meeus), precesi\u00f3n a la fecha y\n"
    "paralaje del lugar. La noche de la fecha D empieza tras el mediod\u00eda local.\n"
    "Salida: 0 hay l\u00edneas; 1 ninguna ventana; 2 l\u00ednea de \u00f3rdenes err\u00f3nea;\n"
    "3 cat\u00e1logo ilegible o salida que no se puede escribir.\n";

constexpr opcion_orden opciones[] = {
    {"--lugar", tipo_valor::lugar, "LAT,LON[,ALT]",
     "latitud (norte +) y longitud (este +) en grados,\naltura en metros, de -500 a 10000 (0 si falta)"},
    {"--desde", tipo_valor::fecha, "AAAA-MM-DD", "primera noche (hoy, en el lugar, si falta)"},
    {"--noches", tipo_valor::entero, "N", "n\u00famero de noches (1)"},
    {"--crepusculo", tipo_valor::numero, "G", "altura del Sol que cierra la noche, -18 a 0 (-12)"},
    {"--altura-minima", tipo_valor::numero, "G", "altura m\u00ednima del cometa, grados (15)"},
    {"--limite-magnitud", tipo_valor::numero, "M", "s\u00f3lo cometas m\u00e1s brillantes que M"},
    {"--cometas", tipo_valor::entero, "N", "s\u00f3lo los cometas 1 a N (todos los de nombre.txt)"},
    {"--csv", tipo_valor::ninguno, "", "CSV con cabecera en lugar de la tabla"},
    {"--refraccion", tipo_valor::ninguno, "",
     "suma a la altura del cometa la refracci\u00f3n est\u00e1ndar\n(10 \u00b0C, 1010 hPa); sin ella, "
     "altura geom\u00e9trica"},
};

constexpr orden orden_vis{"visibilidad", uso, opciones, pie, 0, tipo_valor::ninguno};


bool numero(const std::string& t, double& v) { return leer_numero_estricto(t, v); }

bool entero_positivo(const std::string& t, int& v) {
  long long n = 0;
  if (!leer_entero_estricto(t, n) || n <= 0 || n > std::numeric_limits<int>::max()) return false;
  v = int(n);
  return true;
}

// The plausible heights of a site, metres: from below the Dead Sea's shore
// to above the highest summit.
constexpr double altura_minima_m = -500, altura_maxima_m = 10000;

// "LAT,LON[,ALT]" into `s`; the message of what is wrong, or empty.
std::string leer_lugar(const std::string& t, sitio& s) {
  std::vector<std::string> partes{""};
  for (char c : t)
    if (c == ',')
      partes.emplace_back();
    else
      partes.back().push_back(c);
  if (partes.size() < 2 || partes.size() > 3 || !numero(partes[0], s.latitud) ||
      !numero(partes[1], s.longitud) || (partes.size() == 3 && !numero(partes[2], s.altura)))
    return "'" + t + "' no es LAT,LON[,ALTURA_M] (grados y metros)";
  if (std::fabs(s.latitud) > 90) return "la latitud debe estar entre -90 y 90";
  if (std::fabs(s.longitud) > 180) return "la longitud debe estar entre -180 y 180";
  if (!(s.altura >= altura_minima_m && s.altura <= altura_maxima_m))
    return "la altura debe estar entre -500 y 10000 metros";
  return "";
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
  };
  return tabla;
}

}  // namespace

lectura_de_opciones leer_opciones(const std::vector<std::string>& argumentos) {
  lectura_de_opciones l;
  opciones_visibilidad& o = l.opciones;
  bool con_lugar = false;
  const linea_leida linea =
      leer_linea(orden_vis, argumentos, [&](const opcion_orden& op, const std::string& v) {
        if (op.nombre == "--csv") return o.csv = true, std::string();
        if (op.nombre == "--refraccion") return o.refraccion = true, std::string();
        con_lugar = con_lugar || op.nombre == "--lugar";
        return lectores().at(std::string(op.nombre))(v, o);
      });
  l.error = linea.error;
  o.ayuda = linea.ayuda;
  o.version = linea.version;
  if (l.error.empty() && !o.ayuda && !o.version && !con_lugar)
    l.error = "falta --lugar LAT,LON[,ALTURA_M]";
  return l;
}

const orden& orden_visibilidad() { return orden_vis; }
