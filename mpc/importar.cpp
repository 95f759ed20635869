// The importar_mpc command: the list read and selected, the files written
// and the summary.
#include "mpc/importar.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "astro/observacion.h"
#include "mpc/descarga.h"
#include "mpc/escritura.h"
#include "mpc/lista.h"
#include "mpc/lista_guardada.h"
#include "mpc/opciones.h"
#include "mpc/osculacion.h"
#include "mpc/seleccion.h"
#include "sesion/archivos.h"
#include "sesion/cerrojo.h"
#include "sesion/consola.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"
#include "sesion/orden.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace mpc {

namespace {

using opciones = opciones_importar;

// Reads the list line by line, naming each refused or repaired line on
// standard error as it comes, and keeps in `elegidos` the comets that pass
// `filtro`, and in `epoca_mas_reciente` the newest epoch of the list:
// memory grows with the comets kept, not with the list. False
// when the list cannot be read (missing, not a regular file, a read error).
bool leer_lista(const std::string& ruta, const filtro_mpc& filtro,
                std::vector<cometa_mpc>& elegidos, recuento_lista& recuento,
                std::string& epoca_mas_reciente, std::ostream& errores) {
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
        epoca_mas_reciente = std::max(epoca_mas_reciente, c.epoca.texto);
        if (pasa_filtro_mpc(c, filtro)) elegidos.push_back(std::move(c));
      },
      [&errores](std::size_t numero, const std::string& motivo) {
        diagnostico(errores) << "l\u00ednea " << numero << ": " << motivo << "; se descarta\n";
      },
      [&errores](std::size_t numero, const std::string& aviso) {
        diagnostico(errores) << "l\u00ednea " << numero << ": " << aviso << "\n";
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
                                         std::size_t& fuera, std::ostream& errores) {
  std::vector<cometa_mpc> calculables;
  fuera = 0;
  for (const cometa_mpc& c : cometas) {
    if (cometa_calculable(c, desde, hasta)) {
      calculables.push_back(c);
    } else {
      ++fuera;
      diagnostico(errores) << que << ": " << c.nombre << "\n";
    }
  }
  return calculables;
}

// Writes the catalogue or "elem4.txt"; false (after a message) on failure.
bool escribir(const std::vector<cometa_mpc>& cometas, const opciones& o, std::ostream& errores) {
  try {
    if (o.elem4)
      escribir_elem4_mpc(cometas, *o.elem4);
    else
      escribir_catalogo_mpc(cometas);
    return true;
  } catch (const error_de_ejecucion& e) {
    diagnostico(errores) << "no se pueden escribir los archivos: " << mensaje_de_error(e.codigo)
                         << "\n";
  }
  cerrar_todos();
  return false;
}

// Beyond this many days before today, the newest epoch of a list is old.
constexpr int dias_de_lista_vieja = 60;

// The list fetched into the stored copy; its path, or nothing after the
// reason it failed.
std::optional<std::string> lista_descargada(const opciones& o, std::ostream& errores) {
  const std::string ruta = lista_guardada(lista_por_omision());
  const std::string url = o.url.empty() ? std::string(url_por_omision) : o.url;
  if (ruta.empty()) {
    diagnostico(errores) << "no hay d\u00f3nde guardar la lista: ni XDG_DATA_HOME ni HOME son "
                            "rutas absolutas; no se cambia nada\n";
    return std::nullopt;
  }
  // The progress line only where the diagnostics reach a terminal.
  const resultado_descarga r =
      descargar_lista(url, ruta, plazos_del_entorno(), ::isatty(2) ? &errores : nullptr, o.forzar);
  switch (r.fin) {
    case fin_descarga::fallida:
      diagnostico(errores) << "la descarga de '" << url << "' falla: " << r.motivo << "\n";
      diagnostico(errores) << "no se cambia ni la lista guardada ni el cat\u00e1logo\n";
      return std::nullopt;
    case fin_descarga::sin_cambios:
      diagnostico(errores) << "la lista de '" << url << "' no ha cambiado (304 Not Modified)\n";
      diagnostico(errores) << "se lee la guardada, '" << ruta << "'\n";
      break;
    case fin_descarga::nueva:
      diagnostico(errores) << "lista descargada de '" << url << "'\n";
      diagnostico(errores) << "guardada en '" << ruta << "'\n";
      break;
  }
  return ruta;
}

// The list read when none is named: the stored copy, else the bundled one;
// said on standard error.
std::string lista_sin_nombre(std::ostream& errores) {
  const std::string guardada = lista_guardada(lista_por_omision());
  std::error_code ec;
  if (!guardada.empty() && std::filesystem::is_regular_file(guardada, ec)) {
    diagnostico(errores) << "se lee la lista guardada '" << guardada << "'\n";
    return guardada;
  }
  const std::string propia = lista_por_omision();
  diagnostico(errores) << "se lee la lista que acompa\u00f1a al programa, '" << propia << "'\n";
  return propia;
}

// The warning, in two lines, of orbits whose epoch is long before today:
// the newest epoch of the list as it is, or the date of --osculacion, which
// every orbit carried is written at (`con_osculacion`).
void avisar_si_vieja(const std::string& epoca_mas_reciente, bool con_osculacion,
                     std::chrono::sys_days hoy, std::ostream& errores) {
  if (epoca_mas_reciente.size() != 8) return;
  const int año = std::stoi(epoca_mas_reciente.substr(0, 4));
  const unsigned mes = unsigned(std::stoi(epoca_mas_reciente.substr(4, 2)));
  const unsigned dia = unsigned(std::stoi(epoca_mas_reciente.substr(6, 2)));
  const std::chrono::year_month_day f{std::chrono::year(año), std::chrono::month(mes),
                                      std::chrono::day(dia)};
  if (!f.ok()) return;
  const long dias = (hoy - std::chrono::sys_days(f)).count();
  if (dias <= dias_de_lista_vieja) return;
  const std::string fecha = epoca_mas_reciente.substr(0, 4) + "-" +
                            epoca_mas_reciente.substr(4, 2) + "-" + epoca_mas_reciente.substr(6, 2);
  if (con_osculacion) {
    diagnostico(errores) << "aviso: --osculacion " << fecha << " escribe \u00f3rbitas de hace "
                         << dias << " d\u00edas\n";
    diagnostico(errores) << "aviso: --osculacion hoy las lleva a hoy bajo los planetas\n";
    return;
  }
  diagnostico(errores) << "aviso: la \u00e9poca m\u00e1s reciente de la lista, " << fecha
                       << ", es de hace " << dias << " d\u00edas\n";
  diagnostico(errores) << "aviso: --descargar trae la lista de hoy; --osculacion hoy lleva sus "
                          "\u00f3rbitas a hoy\n";
}

// Names on standard error each comet to be written that keeps the list's
// orbit, and says on the summary how many were carried to `dia`.
void resumir_osculacion(const std::vector<cometa_mpc>& escritos, const dia_osculacion& dia,
                        std::ostream& salida, std::ostream& errores) {
  std::size_t dejados = 0;
  for (const cometa_mpc& c : escritos) {
    if (c.sin_osculacion.empty()) continue;
    ++dejados;
    diagnostico(errores) << "aviso: " << c.nombre << ": no se lleva a " << fecha_iso(dia.fecha)
                         << " (" << c.sin_osculacion
                         << "); se escriben los elementos y la \u00e9poca de la lista\n";
  }
  salida << "\u00d3rbitas llevadas bajo los planetas a " << fecha_iso(dia.fecha)
         << " (0 h TT): " << escritos.size() - dejados;
  if (dejados) salida << "; con los elementos y la \u00e9poca de la lista: " << dejados;
  salida << ".\n";
}

int importar(const std::vector<std::string>& argumentos, std::ostream& salida,
             std::ostream& errores) {
  const lectura_opciones_importar l = leer_opciones_importar(argumentos);
  if (auto estado = atender_linea(orden_importar_mpc(), l.linea, salida, errores)) return *estado;
  opciones o = l.opciones;
  limitar_espera_de_cerrojo(o.espera, "--espera SEGUNDOS");
  const auto hoy = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  if (o.osculacion_hoy) o.osculacion = fecha_de(hoy);
  if (o.filtro.con_magnitud_max && !o.con_periodo) {
    o.filtro.periodo_desde = fecha_de(hoy);
    o.filtro.periodo_hasta = fecha_de(hoy + std::chrono::days(365));
  }
  if (o.descargar) {
    const std::optional<std::string> descargada = lista_descargada(o, errores);
    if (!descargada) return salida_archivos;
    o.lista = *descargada;
  } else if (o.lista.empty()) {
    o.lista = lista_sin_nombre(errores);
  }

  std::vector<cometa_mpc> elegidos;
  recuento_lista lista;
  std::string epoca_mas_reciente;  // AAAAMMDD: equal widths compare as dates
  // With --osculacion the brightness is judged on the re-osculated orbits.
  filtro_mpc al_leer = o.filtro;
  if (o.con_osculacion) al_leer.con_magnitud_max = false;
  if (!leer_lista(o.lista, al_leer, elegidos, lista, epoca_mas_reciente, errores)) {
    diagnostico(errores) << "no se puede leer la lista '" << o.lista << "'; no se escribe nada\n";
    return salida_archivos;
  }
  const dia_osculacion dia = o.con_osculacion ? dia_osculacion_de(o.osculacion) : dia_osculacion{};
  if (o.con_osculacion) {
    reoscular(elegidos, dia);
    seleccionar_por_brillo(elegidos, o.filtro);
  }
  // The epochs the catalogue will have: the osculation's, or the list's.
  avisar_si_vieja(o.con_osculacion ? dia.texto : epoca_mas_reciente, o.con_osculacion, hoy,
                  errores);
  const std::size_t por_filtro = lista.validos - elegidos.size();
  std::size_t por_calculo = 0;
  if (o.con_calculable)
    elegidos = solo_calculables(elegidos, o.calculable_desde, o.calculable_hasta,
                                "fuera por --calculable", por_calculo, errores);

  salida << "L\u00edneas le\u00eddas: " << lista.lineas
         << "; cometas v\u00e1lidos: " << lista.validos
         << "; l\u00edneas descartadas: " << lista.descartadas << ".\n";
  if (o.filtro.con_magnitud_max)
    salida << "Selecci\u00f3n por brillo: m\u00e1s brillantes que " << o.filtro.magnitud_max
           << " (ley del MPC), a m\u00e1s de " << elongacion_minima
           << "\u00b0 del Sol,\n  alg\u00fan d\u00eda de " << fecha_iso(o.filtro.periodo_desde)
           << " a " << fecha_iso(o.filtro.periodo_hasta) << ".\n";
  if (por_filtro) salida << "Dejados fuera por la selecci\u00f3n: " << por_filtro << ".\n";
  if (o.con_calculable)
    salida << "Dejados fuera por --calculable " << fecha_iso(o.calculable_desde) << ":"
           << fecha_iso(o.calculable_hasta) << ": " << por_calculo
           << " (acabar\u00edan en FUERA DE LIMITE).\n";

  if (elegidos.empty()) {
    salida << "Ning\u00fan cometa que escribir: no se escribe nada.\n";
    return salida_nada;
  }
  if (o.con_osculacion) resumir_osculacion(elegidos, dia, salida, errores);
  if (!escribir(elegidos, o, errores)) return salida_archivos;
  salida << "Cometas escritos: " << elegidos.size()
         << (o.elem4
                 ? (*o.elem4 == disposicion_elem4::primera ? " (elem4.txt, disposici\u00f3n 1)."
                                                           : " (elem4.txt, disposici\u00f3n 2).")
                 : " (cat\u00e1logo).")
         << "\n";
  std::size_t sin_letra = 0;
  for (const cometa_mpc& c : elegidos) utf8_a_cp437(c.nombre, &sin_letra);
  if (sin_letra)
    salida << "Letras que la p\u00e1gina de c\u00f3digos del cat\u00e1logo (CP437) no tiene, "
              "escritas sin acento o como '?': "
           << sin_letra << ".\n";

  if (!o.con_calculable) {
    const fecha_calendario desde = fecha_de(hoy), hasta = fecha_de(hoy + std::chrono::days(365));
    std::size_t n = 0;
    solo_calculables(elegidos, desde, hasta, "no calculable", n, errores);
    if (n)
      salida << "Aviso: " << n
             << " de los cometas escritos no se pueden calcular alg\u00fan d\u00eda de hoy ("
             << fecha_iso(desde) << ") a " << fecha_iso(hasta)
             << ";\nuna corrida que llegue a ellos acaba en FUERA DE LIMITE; --calculable los deja "
                "fuera.\n";
  }
  return salida_hecho;
}

}  // namespace

int importar_mpc(const std::vector<std::string>& argumentos, std::ostream& salida,
                 std::ostream& errores) {
  abrir_descriptores_estandar();
  try {
    return importar(argumentos, salida, errores);
  } catch (const std::bad_alloc&) {
    // The numbered files are closed first; the kit says it and ends.
    try {
      cerrar_todos();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace mpc
