#include "observador/opciones.h"

#include "astro/fechas_de_orden.h"
#include "catalogo/campos.h"
#include "dibujo/carta.h"
#include "observador/lugar.h"
#include "observador/salida.h"
#include "sesion/archivos_enteros.h"
#include "sesion/cerrojo.h"
#include "sesion/texto.h"
#include "sesion/zona_horaria.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace observador {

namespace {

constexpr std::string_view uso =
    "Uso: visibilidad --lugar LUGAR [opciones]: cada noche, sus cometas, Sol y Luna\n";

// The command's exit statuses, as its help says them.
const std::vector<estado_orden> estados = {
    {salida_hecho, "hay l\u00edneas"},
    {salida_nada, "ninguna ventana"},
    {salida_uso, "l\u00ednea de \u00f3rdenes err\u00f3nea"},
    {salida_archivos, "cat\u00e1logo ilegible o salida que no se puede escribir"},
};

// --lugar: a site as `leer_lugar` reads it, the text as given, and the zone
// of a time zone's city, or the Earth's centre (`geocentro`); `dado` is set
// too.
valor_opcion lugar(opciones_visibilidad& o) {
  return leido_por(tipo_valor::lugar, [&o](const std::string& v) {
    if (recortar(v) == "geocentro") {
      o.lugar = {}, o.lugar_dado = "geocentro", o.zona_del_lugar.reset();
      return std::string();
    }
    sitio s;
    std::string z;
    std::string e = leer_lugar(v, s, &z);
    if (!e.empty()) return e;
    o.lugar = s, o.lugar_dado = recortar(v);
    o.zona_del_lugar = z.empty() ? std::nullopt : std::optional(z);
    return e;
  });
}

// `v`, whose reader also sets `dado` when it takes a value.
valor_opcion con_marca(valor_opcion v, bool& dado) {
  v.leer = [leer = std::move(v.leer), &dado](const std::string& valor) {
    std::string e = leer(valor);
    if (e.empty()) dado = true;
    return e;
  };
  return v;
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

// --hora: "HH:MM" (or "H:MM"), 00:00 to 23:59, into minutes of the day.
valor_opcion hora(std::optional<int>& destino) {
  return leido_por(tipo_valor::texto, [&destino](const std::string& v) {
    const std::size_t dos = v.find(':');
    long long h = 0, m = 0;
    if (dos == std::string::npos || dos == 0 || dos > 2 || v.size() != dos + 3 ||
        !leer_entero_estricto(v.substr(0, dos), h) || !leer_entero_estricto(v.substr(dos + 1), m) ||
        v[0] == '+' || v[0] == '-' || v[dos + 1] == '+' || v[dos + 1] == '-' || h > 23 || m > 59)
      return "'" + v + "' no es una hora HH:MM de 00:00 a 23:59";
    destino = int(h * 60 + m);
    return std::string();
  });
}

// --columnas: "todas", or names of `columnas_de_tabla()` separated by commas.
valor_opcion columnas(std::vector<std::size_t>& destino) {
  return leido_por(tipo_valor::texto, [&destino](const std::string& v) {
    const std::vector<columna_tabla>& todas = columnas_de_tabla();
    std::vector<std::size_t> elegidas;
    if (recortar(v) == "todas") {
      for (std::size_t k = 0; k < todas.size(); ++k) elegidas.push_back(k);
      destino = elegidas;
      return std::string();
    }
    std::string nombre;
    for (std::size_t p = 0; p <= v.size(); ++p) {
      if (p < v.size() && v[p] != ',') {
        nombre += v[p];
        continue;
      }
      nombre = recortar(nombre);
      std::size_t k = 0;
      while (k < todas.size() && todas[k].nombre != nombre) ++k;
      if (k == todas.size()) {
        std::string nombres;
        for (const columna_tabla& c : todas)
          nombres += std::string(nombres.empty() ? "" : ", ") + std::string(c.nombre);
        return "'" + nombre + "' no es todas ni una columna (" + nombres + ")";
      }
      elegidas.push_back(k);
      nombre.clear();
    }
    destino = elegidas;
    return std::string();
  });
}

// --orden: one of its words.
valor_opcion orden_lineas(orden_de_lineas& destino) {
  return leido_por(tipo_valor::eleccion, [&destino](const std::string& v) {
    static constexpr std::string_view palabras[] = {"magnitud", "hora", "altura"};
    std::size_t k = 0;
    std::string e = elegir_palabra(v, palabras, k);
    if (e.empty()) destino = orden_de_lineas(k);
    return e;
  });
}

// The completion's candidates below read a file only through `acotado`:
// a regular file (links followed) of at most 1 MB, and no more of it than
// that, so that a FIFO, a device or a huge file planted where one is read
// never holds up the user's shell or fills its memory. What is not read
// offers nothing.

// The completion's candidates of --lugar: the names of lugares.txt, and the
// zones of zone1970.tab with their cities.
constexpr std::string_view lugares_conocidos =
    "{ echo geocentro; acotado() { [ -f \"$1\" ] && [ \"$(wc -c < \"$1\")\" -le 1048576 ] && "
    "head -c 1048576 -- \"$1\"; }; "
    "acotado \"${XDG_CONFIG_HOME:-$HOME/.config}/efemerides/lugares.txt\" | "
    "sed -n 's/^[[:space:]]*\\([^#[:space:]][^[:space:]]*\\).*/\\1/p'; "
    "acotado \"${TZDIR:-/usr/share/zoneinfo}/zone1970.tab\" | "
    "awk -F'\\t' '!/^#/ {print $3; n = split($3, p, \"/\"); print p[n]}'; } 2>/dev/null";

// The completion's candidates of --cometa: the number of each comet of the
// current folder's nombre.txt, and its designation and name (2P, Encke) or
// its proper name in parentheses (ATLAS).
constexpr std::string_view cometas_del_catalogo =
    "{ acotado() { [ -f \"$1\" ] && [ \"$(wc -c < \"$1\")\" -le 1048576 ] && "
    "head -c 1048576 -- \"$1\"; }; "
    "acotado nombre.txt | "
    "awk '{sub(/\\r$/, \"\"); gsub(/^ +| +$/, \"\"); print NR; "
    "if (index($0, \" \") == 0) {split($0, p, \"/\"); print p[1]; print p[2]} "
    "else if (match($0, /[(][^()]*[)]$/)) print substr($0, RSTART + 1, RLENGTH - 2)}'; "
    "} 2>/dev/null";

// The command's table, its readers writing into `o`.
orden tabla_visibilidad(opciones_visibilidad& o) {
  return {
      "visibilidad",
      uso,
      {
          {"--lugar", lugar(o), "LUGAR", "LAT,LON[,ALT]: 41.4N,2.2E; 33 52 S; nombre; geocentro",
           lugares_conocidos},
          {"--desde", fecha(o.desde), "AAAA-MM-DD", "primera noche (hoy, en el lugar, si falta)"},
          {"--noches", entero_positivo(o.noches), "N", "n\u00famero de noches (1)"},
          {"--crepusculo", con_marca(numero(o.crepusculo, {-18, 0}), o.crepusculo_dado), "G",
           "altura del Sol que cierra la noche, -18 a 0 (-12)"},
          {"--altura-minima",
           con_marca(numero(o.altura_minima, {-90, 90, true}), o.altura_minima_dada), "G",
           "altura m\u00ednima del cometa, grados (15)"},
          {"--zona", zona(o.zona), "ZONA", "horas en ZONA (Europe/Madrid; local)"},
          {"--refraccion", bandera(o.refraccion), "",
           "suma la refracci\u00f3n est\u00e1ndar a la altura"},
          {"--csv", bandera(o.csv), "", "CSV con cabecera en lugar de la tabla (horas UTC)"},
          {"--dos-cuerpos", bandera(o.dos_cuerpos), "",
           "\u00f3rbitas del cat\u00e1logo sin llevar bajo los planetas"},
          {"--espera", numero(o.espera, {0, segundos_de_espera_maximos}), "SEGUNDOS",
           "l\u00edmite de la espera a que otra orden deje la carpeta"},
          titulo("La tabla de cada noche"),
          {"--limite-magnitud", numero(o.limite_magnitud), "M",
           "s\u00f3lo cometas m\u00e1s brillantes que M (15; 99: todos)"},
          {"--primeros", entero_positivo(o.primeros), "N",
           "s\u00f3lo los cometas 1 a N (todos los de nombre.txt)"},
          {"--orden", orden_lineas(o.orden), "CLAVE",
           "l\u00edneas por magnitud, hora o altura (magnitud)", "echo magnitud hora altura"},
          {"--columnas", columnas(o.columnas), "todas|LISTA",
           "columnas de la tabla: todas, o nombres con comas", "echo todas"},
          {"--luna-abajo", bandera(o.luna_abajo), "",
           "s\u00f3lo las partes de las ventanas sin Luna"},
          {"--pagina", archivo(o.pagina, false), "ARCHIVO",
           "p\u00e1gina HTML con el calendario de cada cometa"},
          titulo("La efem\u00e9ride de un cometa"),
          {"--cometa", texto(o.cometa), "N|NOMBRE",
           "efem\u00e9ride del cometa N o de NOMBRE, no la tabla", cometas_del_catalogo},
          {"--paso", numero(o.paso_minutos, {0.1, 1440}), "MINUTOS",
           "intervalo de la efem\u00e9ride, 0.1 a 1440 (10)"},
          {"--todo", bandera(o.todo), "",
           "la efem\u00e9ride de todo el d\u00eda, no s\u00f3lo de la noche"},
          titulo("Los dibujos de --cometa, a una hora de la primera noche"),
          {"--hora", hora(o.hora_minutos), "HH:MM",
           "hora de --carta y --horizonte, en el reloj de la tabla"},
          {"--carta", archivo(o.carta, false), "ARCHIVO", "carta SVG del cometa a esa hora"},
          {"--campo-carta", numero(o.campo_carta, {0.5, 60}), "GRADOS",
           "alto del campo de --carta, 0.5 a 60 (10)"},
          {"--campo", numeros(o.campos_minutos, {0, dibujo::campo_ocular_maximo_minutos, true}),
           "MINUTOS", "un campo de ocular de MINUTOS de arco; se repite"},
          {"--espejo", bandera(o.espejo), "", "--carta en espejo, este a la derecha (diagonal)"},
          {"--horizonte", archivo(o.horizonte, false), "ARCHIVO",
           "SVG del cielo sobre el horizonte a esa hora"},
          {"--rojo", bandera(o.rojo), "", "--carta y --horizonte en rojo sobre negro"},
      },
      "",
      0,
      tipo_valor::ninguno,
      estados,
      "Ver visibilidad(1)."};
}

// What is wrong with the options taken together, or empty.
std::string combinacion_erronea(const opciones_visibilidad& o) {
  if (!o.lugar_dado) return "falta --lugar LAT,LON[,ALTURA_M]";
  if (!o.cometa && (o.paso_minutos || o.todo))
    return "--paso y --todo son de la efem\u00e9ride de --cometa";
  if (o.cometa && o.primeros) return "--cometa y --primeros no van juntas";
  if (o.geocentro() && !o.cometa) return "--lugar geocentro es de la efem\u00e9ride de --cometa";
  if (o.geocentro() && (o.carta || o.horizonte || o.refraccion || o.luna_abajo || o.todo ||
                        o.altura_minima_dada || o.crepusculo_dado))
    return "--lugar geocentro no tiene horizonte: sin --carta, --horizonte, --refraccion, "
           "--luna-abajo, --todo, --altura-minima ni --crepusculo";
  if (o.cometa && o.pagina) return "--pagina es de la tabla, no de la efem\u00e9ride de --cometa";
  if ((o.carta || o.horizonte) && !o.cometa)
    return "--carta y --horizonte son del cometa de --cometa";
  if ((o.carta || o.horizonte) && !o.hora_minutos)
    return "--carta y --horizonte necesitan --hora HH:MM";
  if (o.hora_minutos && !o.carta && !o.horizonte) return "--hora es de --carta y --horizonte";
  if (!o.carta && (!o.campos_minutos.empty() || o.espejo))
    return "--campo y --espejo son de --carta";
  if (o.rojo && !o.carta && !o.horizonte) return "--rojo es de --carta y --horizonte";
  return "";
}

// The words with the former spelling of an option put in its name of now:
// --cometas N is --primeros N (kept for one version, not in the help).
std::vector<std::string> con_nombres_de_hoy(std::vector<std::string> argumentos) {
  for (std::string& a : argumentos) {
    if (a == "--") break;
    if (a == "--cometas" || a.starts_with("--cometas=")) a.replace(0, 9, "--primeros");
  }
  return argumentos;
}

}  // namespace

lectura_de_opciones leer_opciones(const std::vector<std::string>& argumentos) {
  lectura_de_opciones l;
  opciones_visibilidad& o = l.opciones;
  l.linea = leer_linea(tabla_visibilidad(o), con_nombres_de_hoy(argumentos));
  linea_leida& linea = l.linea;
  if (linea.error.empty() && !linea.ayuda && !linea.version) linea.error = combinacion_erronea(o);
  if (linea.error.empty() && !linea.ayuda && !linea.version) {
    std::vector<std::string> entradas = catalogo::rutas_del_catalogo();
    entradas.push_back(ruta_de_lugares());
    linea.error = salida_sobre_entrada(
        {o.pagina.value_or(""), o.carta.value_or(""), o.horizonte.value_or("")}, entradas);
  }
  if (linea.error.empty() && !o.zona && o.zona_del_lugar) {  // the city's clock, unless --zona
    // A zone file that cannot be taken is refused here as under --zona.
    zona_horaria z;
    linea.error = elegir_zona(*o.zona_del_lugar, z);
    if (linea.error.empty()) o.zona = z.nombre;
  }
  return l;
}

const orden& orden_visibilidad() {
  // Its readers write into options of their own: this table is read for
  // its texts (the help, the completion, the manual's check).
  static opciones_visibilidad ningunas;
  static const orden t = tabla_visibilidad(ningunas);
  return t;
}

}  // namespace observador
