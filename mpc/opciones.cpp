#include "mpc/opciones.h"

#include <string>
#include <string_view>
#include <vector>

#include "astro/fechas_de_orden.h"
#include "sesion/cerrojo.h"
#include "sesion/propios.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;

namespace mpc {

namespace {

constexpr std::string_view uso =
    "Uso: importar_mpc [opciones] [LISTA]\n"
    "Lee LISTA, la lista de cometas del Minor Planet Center en su formato de una\n"
    "l\u00ednea por cometa (CometEls.txt; - es la entrada est\u00e1ndar; sin LISTA, la\n"
    "guardada por --descargar si la hay, si no la que acompa\u00f1a al programa), y\n"
    "escribe en la carpeta actual el cat\u00e1logo del programa efemerides\n"
    "(nombre.txt, ..., tp.txt, como las opciones 1, 3 y 2 del men\u00fa) y, aparte,\n"
    "la K de cada cometa (pendiente.txt) y la \u00e9poca de su \u00f3rbita (epoca.txt).\n"
    "Los archivos se reemplazan s\u00f3lo si la lista entera se ha le\u00eddo y hay\n"
    "cometas. Un cometa sin H en la lista se descarta; sin K, se le da K = 4.\n"
    "Con --osculacion, los elementos de cada cometa son los osculadores a esa\n"
    "fecha, su \u00f3rbita integrada bajo el Sol y los ocho planetas.\n"
    "\n";

constexpr std::string_view pie =
    "\n"
    "Magnitud por la ley del MPC: H + 5 log Delta + 2,5 K log r. Sin red salvo\n"
    "con --descargar; la lista se guarda en\n"
    "$XDG_DATA_HOME/efemerides/descargas/CometEls.txt (~/.local/share/...) s\u00f3lo\n"
    "si llega entera y v\u00e1lida.\n"
    "Sin --calculable el resumen avisa de los cometas que no se pueden calcular\n"
    "alg\u00fan d\u00eda de los pr\u00f3ximos 365.\n"
    "\n";

// The command's exit statuses, as its help says them.
const std::vector<estado_orden> estados = {
    {salida_hecho, "escrito"},
    {salida_nada, "ning\u00fan cometa que escribir (no se escribe nada)"},
    {salida_uso, "l\u00ednea de \u00f3rdenes err\u00f3nea"},
    {salida_archivos,
     "la lista no se puede leer o los archivos no se pueden escribir, o la descarga falla "
     "(no se reemplaza nada)"},
};

// --url: an http:// or https:// address.
valor_opcion direccion(std::string& destino) {
  return leido_por(tipo_valor::texto, [&destino](const std::string& v) {
    if (!v.starts_with("https://") && !v.starts_with("http://"))
      return citado(v, " no es una direcci\u00f3n http:// o https://");
    destino = v;
    return std::string();
  });
}

// --osculacion: a day AAAA-MM-DD, or "hoy" (the day is then known when the
// command runs).
valor_opcion fecha_u_hoy(opciones_importar& o) {
  return leido_por(tipo_valor::texto, [&o](const std::string& v) {
    o.con_osculacion = true;
    o.osculacion_hoy = v == "hoy";
    return o.osculacion_hoy ? std::string() : fecha_de_texto(v, o.osculacion);
  });
}

// The command's table, its readers writing into `o`.
orden tabla_importar(opciones_importar& o) {
  filtro_mpc& f = o.filtro;
  return {
      "importar_mpc",
      uso,
      {
          {"--elem4",
           eleccion(o.elem4,
                    {{"1", disposicion_elem4::primera}, {"2", disposicion_elem4::segunda}}),
           "1|2", "escribe elem4.txt (disposici\u00f3n de la opci\u00f3n 1 o 3)"},
          {"--osculacion", fecha_u_hoy(o), "FECHA|hoy",
           "escribe cada \u00f3rbita llevada bajo los planetas a\n"
           "FECHA (AAAA-MM-DD, 0 h TT) o a hoy; epoca.txt dice\nFECHA"},
          {"--espera", numero(o.espera, {0, segundos_de_espera_maximos}), "SEGUNDOS",
           "espera a lo sumo SEGUNDOS a que otra orden deje la\ncarpeta (sin l\u00edmite si "
           "falta)"},
          titulo("La selecci\u00f3n de cometas"),
          {"--h-max", numero(f.h_max, &f.con_h_max), "H",
           "s\u00f3lo cometas de magnitud absoluta H como mucho"},
          {"--perihelio-desde", fecha(f.desde, &f.con_desde), "AAAA-MM-DD",
           "s\u00f3lo perihelios ese d\u00eda o despu\u00e9s"},
          {"--perihelio-hasta", fecha(f.hasta, &f.con_hasta), "AAAA-MM-DD",
           "s\u00f3lo perihelios ese d\u00eda o antes"},
          {"--nombre", textos(f.nombres), "TEXTO",
           "designaci\u00f3n o nombre que contiene TEXTO (sin\ndistinguir "
           "may\u00fasculas); se repite"},
          {"--designacion", textos(f.designaciones), "D",
           "designaci\u00f3n igual a D: 12P, C/2023 A3, 73P-B;\nse repite"},
          {"--magnitud-max", numero(f.magnitud_max, &f.con_magnitud_max), "M",
           "s\u00f3lo cometas que alg\u00fan d\u00eda de --periodo (a 0 h\n"
           "TT) est\u00e1n a m\u00e1s de 15\u00b0 del Sol y brillan m\u00e1s que M"},
          {"--periodo", intervalo(f.periodo_desde, f.periodo_hasta, &o.con_periodo), "DESDE:HASTA",
           "los d\u00edas de --magnitud-max (hoy y los 365\nsiguientes si falta)"},
          {"--calculable", intervalo(o.calculable_desde, o.calculable_hasta, &o.con_calculable),
           "DESDE:HASTA",
           "s\u00f3lo cometas que el programa puede calcular\ntodos los d\u00edas de DESDE "
           "a HASTA (AAAA-MM-DD); los\ndem\u00e1s terminar\u00edan la corrida con FUERA DE "
           "LIMITE"},
          titulo("La descarga de la lista del MPC"),
          {"--descargar", bandera(o.descargar), "",
           "trae la lista de hoy del MPC, la guarda y la lee"},
          {"--url", direccion(o.url), "URL", "de d\u00f3nde la trae --descargar"},
          {"--forzar", bandera(o.forzar), "",
           "--descargar guarda la lista aunque traiga menos de la\nmitad de los cometas de "
           "la guardada o sea m\u00e1s vieja"},
      },
      pie,
      1,
      tipo_valor::archivo,
      estados};
}

// Options that need another, or exclude an argument; empty when none.
std::string combinacion_erronea(const opciones_importar& o) {
  if (o.con_periodo && !o.filtro.con_magnitud_max) return "--periodo va con --magnitud-max";
  if (!o.url.empty() && !o.descargar) return "--url va con --descargar";
  if (o.forzar && !o.descargar) return "--forzar va con --descargar";
  if (o.descargar && !o.lista.empty())
    return "--descargar lee la lista que trae: sobra el argumento '" + o.lista + "'";
  return "";
}

}  // namespace

lectura_opciones_importar leer_opciones_importar(const std::vector<std::string>& args) {
  lectura_opciones_importar l;
  opciones_importar& o = l.opciones;
  l.linea = leer_linea(tabla_importar(o), args);
  if (!l.linea.argumentos.empty()) o.lista = l.linea.argumentos.front();
  if (l.linea.error.empty()) l.linea.error = combinacion_erronea(o);
  return l;
}

const orden& orden_importar_mpc() {
  // Its readers write into options of their own: this table is read for
  // its texts (the help, the completion, the manual's check).
  static opciones_importar ninguna;
  static const orden t = tabla_importar(ninguna);
  return t;
}

std::string lista_por_omision() { return ruta_propia("datos/CometEls.txt"); }

}  // namespace mpc
