// The importar_mpc command: the list read and selected, the files written
// and the summary.
#include "mpc/importar.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "mpc/escritura.h"
#include "mpc/lista.h"
#include "mpc/opciones.h"
#include "mpc/seleccion.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

namespace {

constexpr int salida_sin_cometas = 1, salida_uso = 2, salida_archivos = 3;
constexpr int salida_sin_memoria = 1;  // the work failed: nothing replaced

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

// Reads the list line by line, naming each refused or repaired line on
// standard error as it comes, and keeps in `elegidos` the comets that pass
// `filtro`: memory grows with the comets kept, not with the list. False
// when the list cannot be read (missing, not a regular file, a read error).
bool leer_lista(const std::string& ruta, const filtro_mpc& filtro,
                std::vector<cometa_mpc>& elegidos, recuento_lista& recuento) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return false;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  const destino_lista destino{
      [&](cometa_mpc&& c) {
        if (pasa_filtro_mpc(c, filtro)) elegidos.push_back(std::move(c));
      },
      [](std::size_t numero, const std::string& motivo) {
        std::cerr << "importar_mpc: l\u00ednea " << numero << ": " << motivo << "; se descarta\n";
      },
      [](std::size_t numero, const std::string& aviso) {
        std::cerr << "importar_mpc: l\u00ednea " << numero << ": " << aviso << "\n";
      },
  };
  return leer_lista_mpc(f, destino, recuento);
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

int importar(int argc, char** argv) {
  opciones o;
  if (!leer_opciones(argc, argv, o)) return salida_uso;
  if (o.ayuda) return std::cout << ayuda_importar_mpc(), 0;
  if (o.version) return std::cout << "importar_mpc " EFEMERIDES_VERSION "\n", 0;

  std::vector<cometa_mpc> elegidos;
  recuento_lista lista;
  if (!leer_lista(o.lista, o.filtro, elegidos, lista)) {
    std::cerr << "importar_mpc: no se puede leer la lista '" << o.lista
              << "'; no se escribe nada\n";
    return salida_archivos;
  }
  const std::size_t por_filtro = lista.validos - elegidos.size();
  std::size_t por_calculo = 0;
  if (o.con_calculable)
    elegidos = solo_calculables(elegidos, o.calculable_desde, o.calculable_hasta,
                                "fuera por --calculable", por_calculo);

  std::cout << "L\u00edneas le\u00eddas: " << lista.lineas
            << "; cometas v\u00e1lidos: " << lista.validos
            << "; l\u00edneas descartadas: " << lista.descartadas << ".\n";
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

}  // namespace

int importar_mpc(int argc, char** argv) {
  abrir_descriptores_estandar();
  try {
    return importar(argc, argv);
  } catch (const std::bad_alloc&) {
    try {
      cerrar_todos();
    } catch (...) {
    }
    std::cerr << "importar_mpc: memoria agotada (Out of memory); no se reemplaza nada\n";
    return salida_sin_memoria;
  }
}
