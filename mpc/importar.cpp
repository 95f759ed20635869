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
#include "sesion/orden.h"

namespace {

constexpr int salida_sin_memoria = salida_nada;  // the work failed: nothing replaced

using opciones = opciones_importar;

// Reads the list line by line, naming each refused or repaired line on
// standard error as it comes, and keeps in `elegidos` the comets that pass
// `filtro`: memory grows with the comets kept, not with the list. False
// when the list cannot be read (missing, not a regular file, a read error).
bool leer_lista(const std::string& ruta, const filtro_mpc& filtro,
                std::vector<cometa_mpc>& elegidos, recuento_lista& recuento) {
  std::ifstream archivo;
  if (!es_estandar(ruta)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) return false;
    archivo.open(ruta, std::ios::binary);
    if (!archivo) return false;
  }
  std::istream& f = es_estandar(ruta) ? std::cin : archivo;
  const destino_lista destino{
      [&](cometa_mpc&& c) {
        if (pasa_filtro_mpc(c, filtro)) elegidos.push_back(std::move(c));
      },
      [](std::size_t numero, const std::string& motivo) {
        diagnostico(std::cerr) << "l\u00ednea " << numero << ": " << motivo << "; se descarta\n";
      },
      [](std::size_t numero, const std::string& aviso) {
        diagnostico(std::cerr) << "l\u00ednea " << numero << ": " << aviso << "\n";
      },
  };
  return leer_lista_mpc(f, destino, recuento);
}

fecha_calendario fecha_de(std::chrono::sys_days dia) {
  std::chrono::year_month_day f(dia);
  return {double(int(f.year())), double(unsigned(f.month())), double(unsigned(f.day()))};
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
      diagnostico(std::cerr) << que << ": " << c.nombre << "\n";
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
    diagnostico(std::cerr) << "no se pueden escribir los archivos: " << mensaje_de_error(e.codigo)
                           << "\n";
  }
  cerrar_todos();
  return false;
}

int importar(const std::vector<std::string>& argumentos) {
  const lectura_opciones_importar l = leer_opciones_importar(argumentos);
  linea_leida linea;
  linea.error = l.error;
  linea.ayuda = l.opciones.ayuda;
  linea.version = l.opciones.version;
  if (auto estado = atender_linea(orden_importar_mpc(), linea, std::cout, std::cerr)) return *estado;
  opciones o = l.opciones;
  if (o.lista.empty()) o.lista = lista_por_omision();

  std::vector<cometa_mpc> elegidos;
  recuento_lista lista;
  if (!leer_lista(o.lista, o.filtro, elegidos, lista)) {
    diagnostico(std::cerr) << "no se puede leer la lista '" << o.lista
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
    return salida_nada;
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
                << " entre hoy (" << fecha_iso(desde) << ") y " << fecha_iso(hasta)
                << "; una corrida que llegue a ellos termina con FUERA DE LIMITE y pierde los"
                   " cometas siguientes. Use --calculable para dejarlos fuera.\n";
  }
  return salida_hecho;
}

}  // namespace

int importar_mpc(int argc, char** argv) {
  abrir_descriptores_estandar();
  return ejecutar_orden(orden_importar_mpc(), argc, argv, [](const std::vector<std::string>& a) {
    try {
      return importar(a);
    } catch (const std::bad_alloc&) {
      try {
        cerrar_todos();
      } catch (...) {
      }
      diagnostico(std::cerr) << "memoria agotada (Out of memory); no se reemplaza nada\n";
      return salida_sin_memoria;
    }
  });
}
