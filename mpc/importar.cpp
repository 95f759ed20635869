// The importar_mpc command: its command line, the list read and selected,
// the files written and the summary.
#include "mpc/importar.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "mpc/escritura.h"
#include "mpc/lista.h"
#include "mpc/seleccion.h"
#include "sesion/archivos.h"
#include "sesion/errores.h"

namespace {

constexpr const char* ayuda =
    "Uso: importar_mpc [opciones] LISTA\n"
    "\n"
    "Lee LISTA, la lista de cometas del Minor Planet Center en su formato de una\n"
    "l\u00ednea por cometa (CometEls.txt), y escribe en la carpeta actual el cat\u00e1logo\n"
    "del programa de efem\u00e9rides: nombre.txt, peri.txt, nodo.txt, inclina.txt,\n"
    "campo_q.txt, campo_e.txt, magnitud.txt, a\u00f1o.txt, mes.txt, dia.txt y tp.txt,\n"
    "tal como los dejar\u00edan las opciones 1, 3 y 2 del men\u00fa. Los archivos se\n"
    "reemplazan s\u00f3lo cuando la lista entera se ha le\u00eddo y hay cometas que\n"
    "escribir.\n"
    "\n"
    "Opciones:\n"
    "  --h-max H                  s\u00f3lo cometas de magnitud absoluta H como mucho\n"
    "  --perihelio-desde AAAA-MM-DD\n"
    "                             s\u00f3lo perihelios en ese d\u00eda o despu\u00e9s\n"
    "  --perihelio-hasta AAAA-MM-DD\n"
    "                             s\u00f3lo perihelios en ese d\u00eda o antes\n"
    "  --nombre TEXTO             s\u00f3lo cometas cuya designaci\u00f3n o nombre contiene\n"
    "                             TEXTO (sin distinguir may\u00fasculas)\n"
    "  --calculable DESDE:HASTA   s\u00f3lo cometas cuya \u00f3rbita el programa puede\n"
    "                             calcular todos los d\u00edas de DESDE a HASTA\n"
    "                             (AAAA-MM-DD:AAAA-MM-DD); los dem\u00e1s terminar\u00edan\n"
    "                             la corrida con FUERA DE LIMITE\n"
    "  --elem4 1|2                escribe en su lugar elem4.txt en la disposici\u00f3n\n"
    "                             de la opci\u00f3n 1 o de la opci\u00f3n 3 del men\u00fa\n"
    "  --help                     muestra esta ayuda\n"
    "\n"
    "Sin --calculable se escriben todos los cometas, y el resumen avisa de cu\u00e1ntos\n"
    "no se pueden calcular alg\u00fan d\u00eda entre hoy y dentro de 365 d\u00edas.\n"
    "\n"
    "Estado de salida: 0 cat\u00e1logo escrito; 1 ning\u00fan cometa que escribir (no se\n"
    "escribe nada); 2 l\u00ednea de \u00f3rdenes err\u00f3nea; 3 la lista no se puede leer o\n"
    "los archivos no se pueden escribir (no se reemplaza nada).\n";

constexpr int salida_sin_cometas = 1, salida_uso = 2, salida_archivos = 3;

struct opciones {
  filtro_mpc filtro;
  bool con_calculable = false;
  fecha_calendario calculable_desde, calculable_hasta;
  std::string texto_calculable;
  std::optional<disposicion_elem4> elem4;
  std::string lista;
  bool ayuda = false;
};

void error_de_uso(const std::string& texto) {
  std::cerr << "importar_mpc: " << texto << "\nPruebe 'importar_mpc --help'.\n";
}

bool leer_numero_opcion(const std::string& t, double& v) {
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool leer_intervalo(const std::string& t, fecha_calendario& desde, fecha_calendario& hasta) {
  auto dos_puntos = t.find(':');
  if (dos_puntos == std::string::npos) return false;
  return leer_fecha_iso(std::string_view(t).substr(0, dos_puntos), desde) &&
         leer_fecha_iso(std::string_view(t).substr(dos_puntos + 1), hasta);
}

bool antes(const fecha_calendario& a, const fecha_calendario& b) {
  return std::tie(a.año, a.mes, a.dia) < std::tie(b.año, b.mes, b.dia);
}

// The command line into `o`; false (after a message) when it is wrong.
bool leer_opciones(int argc, char** argv, opciones& o) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.ayuda = true;
      return true;
    }
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      if (!o.lista.empty()) return error_de_uso("sobra el argumento '" + a + "'"), false;
      o.lista = a;
      continue;
    }
    if (i + 1 >= args.size()) return error_de_uso("falta el valor de " + a), false;
    const std::string& v = args[++i];
    if (a == "--h-max") {
      o.filtro.con_h_max = leer_numero_opcion(v, o.filtro.h_max);
      if (!o.filtro.con_h_max)
        return error_de_uso("--h-max: '" + v + "' no es un n\u00famero"), false;
    } else if (a == "--perihelio-desde" || a == "--perihelio-hasta") {
      bool desde = a == "--perihelio-desde";
      if (!leer_fecha_iso(v, desde ? o.filtro.desde : o.filtro.hasta))
        return error_de_uso(a + ": '" + v + "' no es una fecha AAAA-MM-DD"), false;
      (desde ? o.filtro.con_desde : o.filtro.con_hasta) = true;
    } else if (a == "--nombre") {
      o.filtro.nombre = v;
    } else if (a == "--calculable") {
      if (!leer_intervalo(v, o.calculable_desde, o.calculable_hasta) ||
          antes(o.calculable_hasta, o.calculable_desde))
        return error_de_uso("--calculable: '" + v +
                            "' no es DESDE:HASTA (AAAA-MM-DD:AAAA-MM-DD, DESDE no despu\u00e9s "
                            "de HASTA)"),
               false;
      o.con_calculable = true;
      o.texto_calculable = v;
    } else if (a == "--elem4") {
      if (v != "1" && v != "2") return error_de_uso("--elem4: la disposici\u00f3n es 1 o 2"), false;
      o.elem4 = v == "1" ? disposicion_elem4::primera : disposicion_elem4::segunda;
    } else {
      return error_de_uso("opci\u00f3n desconocida '" + a + "'"), false;
    }
  }
  if (o.lista.empty()) return error_de_uso("falta la LISTA"), false;
  return true;
}

// The whole list file; nothing when it cannot be read.
std::optional<std::string> leer_lista(const std::string& ruta) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return std::nullopt;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return s.str();
}

fecha_calendario fecha_de(std::chrono::sys_days dia) {
  std::chrono::year_month_day f(dia);
  return {double(int(f.year())), double(unsigned(f.month())), double(unsigned(f.day()))};
}

std::string texto_fecha(const fecha_calendario& f) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", int(f.año), int(f.mes), int(f.dia));
  return t;
}

// Splits `cometas` into those the run can compute on every day of the span
// (returned) and the others, each named on standard error after `que`;
// `fuera` receives how many were not.
std::vector<cometa_mpc> solo_calculables(const std::vector<cometa_mpc>& cometas,
                                         const fecha_calendario& desde,
                                         const fecha_calendario& hasta, const std::string& que,
                                         std::size_t& fuera) {
  std::vector<cometa_mpc> calculables;
  fuera = 0;
  for (const cometa_mpc& c : cometas) {
    if (cometa_calculable(c, desde, hasta)) {
      calculables.push_back(c);
    } else {
      ++fuera;
      std::cerr << "importar_mpc: " << que << ": " << c.nombre << "\n";
    }
  }
  return calculables;
}

void informar_lineas(const lista_mpc& lista) {
  for (const linea_descartada& d : lista.descartadas)
    std::cerr << "importar_mpc: l\u00ednea " << d.numero << ": " << d.motivo << "; se descarta\n";
  for (const linea_avisada& a : lista.avisos)
    std::cerr << "importar_mpc: l\u00ednea " << a.numero << ": " << a.aviso << "\n";
}

// Writes the catalogue or "elem4.txt"; false (after a message) on failure.
bool escribir(const std::vector<cometa_mpc>& cometas, const opciones& o) {
  try {
    if (o.elem4)
      escribir_elem4_mpc(cometas, *o.elem4);
    else
      escribir_catalogo_mpc(cometas);
    return true;
  } catch (const error_de_ejecucion& e) {
    std::cerr << "importar_mpc: no se pueden escribir los archivos: " << mensaje_de_error(e.codigo)
              << "\n";
  }
  cerrar_todos();
  return false;
}

}  // namespace

int importar_mpc(int argc, char** argv) {
  opciones o;
  if (!leer_opciones(argc, argv, o)) return salida_uso;
  if (o.ayuda) return std::cout << ayuda, 0;

  const std::optional<std::string> contenido = leer_lista(o.lista);
  if (!contenido) {
    std::cerr << "importar_mpc: no se puede leer la lista '" << o.lista
              << "'; no se escribe nada\n";
    return salida_archivos;
  }
  const lista_mpc lista = leer_lista_mpc(*contenido);
  informar_lineas(lista);

  std::vector<cometa_mpc> elegidos;
  for (const cometa_mpc& c : lista.cometas)
    if (pasa_filtro_mpc(c, o.filtro)) elegidos.push_back(c);
  const std::size_t por_filtro = lista.cometas.size() - elegidos.size();
  std::size_t por_calculo = 0;
  if (o.con_calculable)
    elegidos = solo_calculables(elegidos, o.calculable_desde, o.calculable_hasta,
                                "fuera por --calculable", por_calculo);

  std::cout << "L\u00edneas le\u00eddas: " << lista.lineas
            << "; cometas v\u00e1lidos: " << lista.cometas.size()
            << "; l\u00edneas descartadas: " << lista.descartadas.size() << ".\n";
  if (por_filtro) std::cout << "Dejados fuera por la selecci\u00f3n: " << por_filtro << ".\n";
  if (o.con_calculable)
    std::cout << "Dejados fuera por --calculable " << o.texto_calculable << ": " << por_calculo
              << " (su \u00f3rbita no se puede calcular alg\u00fan d\u00eda de ese intervalo;"
                 " la corrida terminar\u00eda en ellos con FUERA DE LIMITE).\n";

  if (elegidos.empty()) {
    std::cout << "Ning\u00fan cometa que escribir: no se escribe nada.\n";
    return salida_sin_cometas;
  }
  if (!escribir(elegidos, o)) return salida_archivos;
  std::cout << "Cometas escritos: " << elegidos.size()
            << (o.elem4
                    ? (*o.elem4 == disposicion_elem4::primera ? " (elem4.txt, disposici\u00f3n 1)."
                                                              : " (elem4.txt, disposici\u00f3n 2).")
                    : " (cat\u00e1logo).")
            << "\n";

  if (!o.con_calculable) {
    const auto hoy = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const fecha_calendario desde = fecha_de(hoy), hasta = fecha_de(hoy + std::chrono::days(365));
    std::size_t n = 0;
    solo_calculables(elegidos, desde, hasta, "no calculable", n);
    if (n)
      std::cout << "Aviso: " << n
                << " de los cometas escritos no se pueden calcular alg\u00fan d\u00eda"
                << " entre hoy (" << texto_fecha(desde) << ") y " << texto_fecha(hasta)
                << "; una corrida que llegue a ellos termina con FUERA DE LIMITE y pierde los"
                   " cometas siguientes. Use --calculable para dejarlos fuera.\n";
  }
  return 0;
}
