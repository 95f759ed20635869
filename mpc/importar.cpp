// The importar_mpc command: the list read and selected, the files written
// and the summary.
#include "mpc/importar.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "mpc/escritura.h"
#include "mpc/lista.h"
#include "mpc/opciones.h"
#include "mpc/seleccion.h"
#include "sesion/archivos.h"
#include "sesion/errores.h"

namespace {

constexpr int salida_sin_cometas = 1, salida_uso = 2, salida_archivos = 3;

using opciones = opciones_importar;

// The command line into `o`; false (after a one-line message) when it is wrong.
bool leer_opciones(int argc, char** argv, opciones& o) {
  lectura_opciones_importar l = leer_opciones_importar(std::vector<std::string>(argv + 1, argv + argc));
  if (!l.error.empty()) {
    std::cerr << "importar_mpc: " << l.error << " (pruebe 'importar_mpc --help')\n";
    return false;
  }
  o = std::move(l.opciones);
  if (o.lista.empty()) o.lista = lista_por_omision();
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
  if (o.ayuda) return std::cout << ayuda_importar_mpc(), 0;
  if (o.version) return std::cout << "importar_mpc " EFEMERIDES_VERSION "\n", 0;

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
