#include "mpc/opciones.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view ayuda =
    "Uso: importar_mpc [opciones] [LISTA]\n"
    "Lee LISTA, la lista de cometas del Minor Planet Center en su formato de una\n"
    "l\u00ednea por cometa (CometEls.txt; sin LISTA, la que acompa\u00f1a al programa), y\n"
    "escribe en la carpeta actual el cat\u00e1logo del programa efemerides (nombre.txt,\n"
    "peri.txt, ..., dia.txt y tp.txt), como las opciones 1, 3 y 2 del men\u00fa. Los\n"
    "archivos se reemplazan s\u00f3lo si la lista entera se ha le\u00eddo y hay cometas.\n"
    "\n"
    "Opciones (--opcion VALOR o --opcion=VALOR):\n"
    "  --h-max H               s\u00f3lo cometas de magnitud absoluta H como mucho\n"
    "  --perihelio-desde AAAA-MM-DD   s\u00f3lo perihelios ese d\u00eda o despu\u00e9s\n"
    "  --perihelio-hasta AAAA-MM-DD   s\u00f3lo perihelios ese d\u00eda o antes\n"
    "  --nombre TEXTO          designaci\u00f3n o nombre que contiene TEXTO (sin\n"
    "                          distinguir may\u00fasculas); puede repetirse\n"
    "  --designacion D         designaci\u00f3n igual a D: 12P, C/2023 A3, 73P-B;\n"
    "                          puede repetirse\n"
    "  --calculable DESDE:HASTA  s\u00f3lo cometas que el programa puede calcular\n"
    "                          todos los d\u00edas de DESDE a HASTA (AAAA-MM-DD); los\n"
    "                          dem\u00e1s terminar\u00edan la corrida con FUERA DE LIMITE\n"
    "  --elem4 1|2             escribe elem4.txt (disposici\u00f3n de la opci\u00f3n 1 o 3)\n"
    "  --help, --version       esta ayuda; la versi\u00f3n\n"
    "Sin --calculable el resumen avisa de los cometas que no se pueden calcular\n"
    "alg\u00fan d\u00eda de los pr\u00f3ximos 365.\n"
    "\n"
    "Estado de salida: 0 escrito; 1 ning\u00fan cometa que escribir (no se escribe\n"
    "nada); 2 l\u00ednea de \u00f3rdenes err\u00f3nea; 3 la lista no se puede leer o los\n"
    "archivos no se pueden escribir (no se reemplaza nada).\n";

// The options that take a value; --nombre and --designacion may repeat.
const std::vector<std::string_view> con_valor = {"--h-max",  "--perihelio-desde",
                                                 "--perihelio-hasta", "--nombre",
                                                 "--designacion", "--calculable", "--elem4"};
bool repetible(std::string_view o) { return o == "--nombre" || o == "--designacion"; }

// `t` between single quotes, then `resto`. (Appended piece by piece: g++ 12
// at -O3 sees a false overlap in "'" + std::string.)
std::string citado(std::string_view t, std::string_view resto) {
  std::string s = "'";
  s.append(t).append("'").append(resto);
  return s;
}

// A date written AAAA-MM-DD into `fecha` (the day at 0 h); an empty text,
// or the reason it is not a date.
std::string fecha_de_opcion(std::string_view t, fecha_calendario& fecha) {
  switch (leer_fecha_iso(t, fecha)) {
    case lectura_de_fecha::valida:
      return "";
    case lectura_de_fecha::mal_escrita:
      return citado(t, " no es una fecha AAAA-MM-DD");
    case lectura_de_fecha::dia_inexistente:
      break;
  }
  return citado(t, " no es un d\u00eda del calendario");
}

// One option's value into `o`; an empty text, or what is wrong with it.
std::string aplicar(std::string_view nombre, const std::string& v, opciones_importar& o) {
  filtro_mpc& f = o.filtro;
  if (nombre == "--h-max") {
    const auto r = std::from_chars(v.data(), v.data() + v.size(), f.h_max,
                                   std::chars_format::fixed);
    f.con_h_max = r.ec == std::errc() && r.ptr == v.data() + v.size() && std::isfinite(f.h_max);
    return f.con_h_max ? "" : citado(v, " no es un n\u00famero finito");
  }
  if (nombre == "--perihelio-desde") return f.con_desde = true, fecha_de_opcion(v, f.desde);
  if (nombre == "--perihelio-hasta") return f.con_hasta = true, fecha_de_opcion(v, f.hasta);
  if (nombre == "--nombre") return f.nombres.push_back(v), "";
  if (nombre == "--designacion") return f.designaciones.push_back(v), "";
  if (nombre == "--elem4") {
    if (v != "1" && v != "2") return "la disposici\u00f3n es 1 o 2";
    o.elem4 = v == "1" ? disposicion_elem4::primera : disposicion_elem4::segunda;
    return "";
  }
  // --calculable DESDE:HASTA
  const auto dos_puntos = v.find(':');
  if (dos_puntos == std::string::npos) return citado(v, " no es DESDE:HASTA");
  std::string e = fecha_de_opcion(std::string_view(v).substr(0, dos_puntos), o.calculable_desde);
  if (e.empty())
    e = fecha_de_opcion(std::string_view(v).substr(dos_puntos + 1), o.calculable_hasta);
  if (e.empty() && fecha_anterior(o.calculable_hasta, o.calculable_desde))
    e = "DESDE es posterior a HASTA en " + citado(v, "");
  o.con_calculable = true;
  o.texto_calculable = v;
  return e;
}

}  // namespace

lectura_opciones_importar leer_opciones_importar(const std::vector<std::string>& args) {
  lectura_opciones_importar l;
  opciones_importar& o = l.opciones;
  std::vector<std::string> vistas;
  bool solo_argumentos = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (solo_argumentos || a == "-" || a.rfind("-", 0) != 0) {
      if (!o.lista.empty()) return l.error = "sobra el argumento " + citado(a, ""), l;
      o.lista = a;
      continue;
    }
    if (a == "--") {
      solo_argumentos = true;
      continue;
    }
    const std::size_t igual = a.find('=');
    const std::string nombre = a.substr(0, igual);
    if (nombre == "--help" || nombre == "-h" || nombre == "--version") {
      if (igual != std::string::npos) return l.error = nombre + " no lleva valor", l;
      (nombre == "--version" ? o.version : o.ayuda) = true;
      return l;
    }
    if (std::ranges::find(con_valor, nombre) == con_valor.end())
      return l.error = "opci\u00f3n desconocida " + citado(nombre, ""), l;
    if (!repetible(nombre) && std::ranges::find(vistas, nombre) != vistas.end())
      return l.error = nombre + " dada dos veces", l;
    vistas.push_back(nombre);
    if (igual == std::string::npos && i + 1 >= args.size())
      return l.error = "falta el valor de " + nombre, l;
    const std::string valor = igual == std::string::npos ? args[++i] : a.substr(igual + 1);
    if (std::string e = aplicar(nombre, valor, o); !e.empty())
      return l.error = nombre + ": " + e, l;
  }
  return l;
}

std::string_view ayuda_importar_mpc() { return ayuda; }

std::string lista_por_omision() {
  std::error_code ec;
  const std::filesystem::path orden = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path instalada =
        orden.parent_path().parent_path() / "share" / "efemerides" / "CometEls.txt";
    if (std::filesystem::is_regular_file(instalada, ec)) return instalada.string();
  }
  return EFEMERIDES_DATOS "/CometEls.txt";
}
