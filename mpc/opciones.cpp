#include "mpc/opciones.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "sesion/cerrojo.h"
#include "sesion/texto.h"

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
    "\n";

constexpr std::string_view pie =
    "\n"
    "Magnitud por la ley del MPC: H + 5 log Delta + 2,5 K log r. Sin red salvo\n"
    "con --descargar; la lista se guarda en $XDG_DATA_HOME/efemerides/CometEls.txt\n"
    "(~/.local/share/...) s\u00f3lo si llega entera y v\u00e1lida.\n"
    "Sin --calculable el resumen avisa de los cometas que no se pueden calcular\n"
    "alg\u00fan d\u00eda de los pr\u00f3ximos 365.\n"
    "\n"
    "Estado de salida: 0 escrito; 1 ning\u00fan cometa que escribir (no se escribe\n"
    "nada); 2 l\u00ednea de \u00f3rdenes err\u00f3nea; 3 la lista no se puede leer o los\n"
    "archivos no se pueden escribir, o la descarga falla (no se reemplaza nada).\n";

constexpr opcion_orden opciones[] = {
    {"--h-max", tipo_valor::numero, "H", "s\u00f3lo cometas de magnitud absoluta H como mucho"},
    {"--perihelio-desde", tipo_valor::fecha, "AAAA-MM-DD",
     "s\u00f3lo perihelios ese d\u00eda o despu\u00e9s"},
    {"--perihelio-hasta", tipo_valor::fecha, "AAAA-MM-DD",
     "s\u00f3lo perihelios ese d\u00eda o antes"},
    {"--nombre", tipo_valor::texto, "TEXTO",
     "designaci\u00f3n o nombre que contiene TEXTO (sin\ndistinguir may\u00fasculas); puede "
     "repetirse",
     true},
    {"--designacion", tipo_valor::texto, "D",
     "designaci\u00f3n igual a D: 12P, C/2023 A3, 73P-B;\npuede repetirse", true},
    {"--calculable", tipo_valor::intervalo, "DESDE:HASTA",
     "s\u00f3lo cometas que el programa puede calcular\ntodos los d\u00edas de DESDE a HASTA "
     "(AAAA-MM-DD); los\ndem\u00e1s terminar\u00edan la corrida con FUERA DE LIMITE"},
    {"--elem4", tipo_valor::entero, "1|2",
     "escribe elem4.txt (disposici\u00f3n de la opci\u00f3n 1 o 3)"},
    {"--magnitud-max", tipo_valor::numero, "M",
     "s\u00f3lo cometas que alg\u00fan d\u00eda de --periodo (a 0 h\n"
     "TT) est\u00e1n a m\u00e1s de 15\u00b0 del Sol y brillan m\u00e1s que M"},
    {"--periodo", tipo_valor::intervalo, "DESDE:HASTA",
     "los d\u00edas de --magnitud-max (hoy y los 365\nsiguientes si falta)"},
    {"--descargar", tipo_valor::ninguno, "", "trae la lista de hoy del MPC, la guarda y la lee"},
    {"--url", tipo_valor::texto, "URL", "de d\u00f3nde la trae --descargar"},
    {"--espera", tipo_valor::numero, "SEGUNDOS",
     "espera a lo sumo SEGUNDOS a que otra orden deje la\ncarpeta (sin l\u00edmite si falta)"},
    {"--forzar", tipo_valor::ninguno, "",
     "--descargar guarda la lista aunque traiga menos de la\nmitad de los cometas de la "
     "guardada o sea m\u00e1s vieja"},
};

constexpr orden orden_importar{"importar_mpc", uso, opciones, pie, 1, tipo_valor::archivo};

// One option's value into `o`; an empty text, or what is wrong with it.
std::string aplicar(std::string_view nombre, const std::string& v, opciones_importar& o) {
  filtro_mpc& f = o.filtro;
  if (nombre == "--h-max") {
    f.con_h_max = leer_numero_estricto(v, f.h_max);
    return f.con_h_max ? "" : "'" + v + "' no es un n\u00famero finito";
  }
  if (nombre == "--perihelio-desde") return f.con_desde = true, fecha_de_texto(v, f.desde);
  if (nombre == "--perihelio-hasta") return f.con_hasta = true, fecha_de_texto(v, f.hasta);
  // An empty text is in every name: a script's empty variable would select
  // the whole list.
  if ((nombre == "--nombre" || nombre == "--designacion") && v.empty())
    return "el texto est\u00e1 vac\u00edo (seleccionar\u00eda todos los cometas)";
  if (nombre == "--nombre") return f.nombres.push_back(v), "";
  if (nombre == "--designacion") return f.designaciones.push_back(v), "";
  if (nombre == "--magnitud-max") {
    f.con_magnitud_max = leer_numero_estricto(v, f.magnitud_max);
    return f.con_magnitud_max ? "" : "'" + v + "' no es un n\u00famero finito";
  }
  if (nombre == "--periodo") {
    o.con_periodo = true;
    o.texto_periodo = v;
    return intervalo_de_texto(v, f.periodo_desde, f.periodo_hasta);
  }
  if (nombre == "--descargar") return o.descargar = true, "";
  if (nombre == "--forzar") return o.forzar = true, "";
  if (nombre == "--espera") return espera_de_texto(v, o.espera);
  if (nombre == "--url") {
    o.url = v;
    return v.starts_with("https://") || v.starts_with("http://")
               ? ""
               : "'" + v + "' no es una direcci\u00f3n http:// o https://";
  }
  if (nombre == "--elem4") {
    if (v != "1" && v != "2") return "la disposici\u00f3n es 1 o 2";
    o.elem4 = v == "1" ? disposicion_elem4::primera : disposicion_elem4::segunda;
    return "";
  }
  // --calculable DESDE:HASTA
  o.con_calculable = true;
  o.texto_calculable = v;
  return intervalo_de_texto(v, o.calculable_desde, o.calculable_hasta);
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
  l.linea = leer_linea(
      orden_importar, args,
      [&](const opcion_orden& op, const std::string& v) { return aplicar(op.nombre, v, o); });
  if (!l.linea.argumentos.empty()) o.lista = l.linea.argumentos.front();
  if (l.linea.error.empty()) l.linea.error = combinacion_erronea(o);
  return l;
}

const orden& orden_importar_mpc() { return orden_importar; }

std::string lista_por_omision() {
  std::error_code ec;
  const std::filesystem::path ejecutable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path instalada =
        ejecutable.parent_path().parent_path() / "share" / "efemerides" / "CometEls.txt";
    if (std::filesystem::is_regular_file(instalada, ec)) return instalada.string();
  }
  return EFEMERIDES_DATOS "/CometEls.txt";
}
