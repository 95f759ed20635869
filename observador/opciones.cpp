#include "observador/opciones.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>


const char* const ayuda_visibilidad =
    "Uso: visibilidad --lugar LAT,LON[,ALTURA_M] [opciones]\n"
    "\n"
    "Para cada noche y cada cometa del cat\u00e1logo de la carpeta actual, los\n"
    "intervalos en que el cometa est\u00e1 sobre la altura m\u00ednima con el Sol bajo\n"
    "el crep\u00fasculo: inicio, fin, hora de mayor altura, altura y acimut, AR y Dec\n"
    "(J2000), magnitud, Delta, r y elongaci\u00f3n. Horas en UTC.\n"
    "\n"
    "  --lugar LAT,LON[,ALT]   latitud (norte +) y longitud (este +) en grados,\n"
    "                          altura en metros (0 si falta)\n"
    "  --desde AAAA-MM-DD      primera noche (hoy, en el lugar, si falta)\n"
    "  --noches N              n\u00famero de noches (1)\n"
    "  --crepusculo G          altura del Sol que cierra la noche, -18 a 0 (-12)\n"
    "  --altura-minima G       altura m\u00ednima del cometa, grados (15)\n"
    "  --limite-magnitud M     s\u00f3lo cometas m\u00e1s brillantes que M\n"
    "  --cometas N             s\u00f3lo los cometas 1 a N (todos los de nombre.txt)\n"
    "  --csv                   CSV con cabecera en lugar de la tabla\n"
    "  --refraccion            suma a la altura del cometa la refracci\u00f3n est\u00e1ndar\n"
    "                          (10 \u00b0C, 1010 hPa); sin ella, altura geom\u00e9trica\n"
    "  --help, --version\n"
    "\n"
    "Posiciones en TT = UTC + Delta T (Espenak-Meeus), precesi\u00f3n a la fecha y\n"
    "paralaje del lugar. La noche de la fecha D empieza tras el mediod\u00eda local.\n"
    "Salida: 0 hay l\u00edneas; 1 ninguna ventana; 2 l\u00ednea de \u00f3rdenes err\u00f3nea;\n"
    "3 cat\u00e1logo ilegible.\n";

namespace {

bool numero(const std::string& t, double& v) {
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
}

bool entero_positivo(const std::string& t, int& v) {
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && v > 0;
}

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
    return "--lugar: '" + t + "' no es LAT,LON[,ALTURA_M] (grados y metros)";
  if (std::fabs(s.latitud) > 90) return "--lugar: la latitud debe estar entre -90 y 90";
  if (std::fabs(s.longitud) > 180) return "--lugar: la longitud debe estar entre -180 y 180";
  return "";
}


using lector = std::function<std::string(const std::string&, opciones_visibilidad&)>;

std::string con_numero(const std::string& nombre, const std::string& v, double& destino) {
  return numero(v, destino) ? "" : nombre + ": '" + v + "' no es un n\u00famero";
}

std::string con_entero(const std::string& nombre, const std::string& v, int& destino) {
  return entero_positivo(v, destino) ? "" : nombre + ": '" + v + "' no es un entero positivo";
}

// The options that take a value.
const std::map<std::string, lector>& lectores() {
  static const std::map<std::string, lector> tabla = {
      {"--lugar", [](const std::string& v, opciones_visibilidad& o) { return leer_lugar(v, o.lugar); }},
      {"--desde",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         fecha_calendario f;
         if (leer_fecha_iso(v, f) != lectura_de_fecha::valida)
           return "--desde: '" + v + "' no es una fecha AAAA-MM-DD";
         o.desde = f;
         return "";
       }},
      {"--noches",
       [](const std::string& v, opciones_visibilidad& o) { return con_entero("--noches", v, o.noches); }},
      {"--crepusculo",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         std::string e = con_numero("--crepusculo", v, o.crepusculo);
         if (e.empty() && (o.crepusculo < -18 || o.crepusculo > 0))
           e = "--crepusculo: la altura del Sol debe estar entre -18 y 0 grados";
         return e;
       }},
      {"--altura-minima",
       [](const std::string& v, opciones_visibilidad& o) -> std::string {
         std::string e = con_numero("--altura-minima", v, o.altura_minima);
         if (e.empty() && std::fabs(o.altura_minima) >= 90)
           e = "--altura-minima: la altura debe estar entre -90 y 90 grados";
         return e;
       }},
      {"--limite-magnitud",
       [](const std::string& v, opciones_visibilidad& o) {
         double m = 0;
         std::string e = con_numero("--limite-magnitud", v, m);
         if (e.empty()) o.limite_magnitud = m;
         return e;
       }},
      {"--cometas",
       [](const std::string& v, opciones_visibilidad& o) {
         int n = 0;
         std::string e = con_entero("--cometas", v, n);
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
  for (std::size_t i = 0; i < argumentos.size() && l.error.empty(); ++i) {
    std::string nombre = argumentos[i], valor;
    bool con_igual = false;
    if (auto igual = nombre.find('='); nombre.rfind("--", 0) == 0 && igual != std::string::npos) {
      valor = nombre.substr(igual + 1);
      nombre = nombre.substr(0, igual);
      con_igual = true;
    }
    if (nombre == "--help" || nombre == "-h") {
      o.ayuda = true;
      return l;
    }
    if (nombre == "--version") {
      o.version = true;
      return l;
    }
    if (nombre == "--csv" || nombre == "--refraccion") {
      if (con_igual) l.error = nombre + " no lleva valor";
      (nombre == "--csv" ? o.csv : o.refraccion) = true;
      continue;
    }
    auto lector = lectores().find(nombre);
    if (lector == lectores().end()) {
      l.error = nombre.rfind("--", 0) == 0 ? "opci\u00f3n desconocida '" + nombre + "'"
                                           : "sobra el argumento '" + nombre + "'";
      break;
    }
    if (!con_igual) {
      if (i + 1 >= argumentos.size()) {
        l.error = "falta el valor de " + nombre;
        break;
      }
      valor = argumentos[++i];
    }
    l.error = lector->second(valor, o);
    if (nombre == "--lugar") con_lugar = true;
  }
  if (l.error.empty() && !con_lugar) l.error = "falta --lugar LAT,LON[,ALTURA_M]";
  return l;
}
