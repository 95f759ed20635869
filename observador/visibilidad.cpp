#include "observador/visibilidad.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <tuple>

#include "astro/calendario.h"
#include "astro/magnitud.h"
#include "astro/orbita.h"
#include "catalogo/laterales.h"
#include "catalogo/lectura_catalogo.h"
#include "catalogo/nombres_cometas.h"
#include "cielo/constantes.h"
#include "cielo/luna.h"
#include "cielo/perturbadas.h"
#include "cielo/sol_y_luna.h"
#include "observador/cartas_de_hora.h"
#include "observador/detalles.h"
#include "observador/efemeride.h"
#include "observador/luna_nocturna.h"
#include "observador/opciones.h"
#include "observador/pagina.h"
#include "observador/salida.h"
#include "observador/ventanas_en_hilos.h"
#include "sesion/archivos_enteros.h"
#include "sesion/cerrojo.h"
#include "sesion/errores.h"
#include "sesion/orden.h"
#include "sesion/reemplazo.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace catalogo;

namespace observador {

namespace {

// Beyond this distance from its epoch, days, a comet's orbit is said to be old.
constexpr double dias_de_orbita_vieja = 180;

// Julian day of 0 h UT of today's date at the site (its mean local time).
double hoy_en(const sitio& s) {
  using namespace std::chrono;
  double segundos = duration<double>(system_clock::now().time_since_epoch()).count();
  double ahora = segundos / segundos_por_dia + 2440587.5;  // Julian day of the Unix epoch
  return std::floor(ahora + s.longitud / 360 + 0.5) - 0.5;
}

struct cometa_para_salida : cometa_con_ley {
  bool dos_cuerpos = true;  // its places from the catalogue's elements as they are
};

// The comets listed on some night farther than `dias_de_orbita_vieja` from
// the epoch of their orbit, and the farthest such epoch.
struct orbitas_viejas {
  std::set<int> numeros;
  double epoca_mas_lejana = 0;
  double distancia_mayor = 0;  // days
};

void anotar_epoca(const cometa_para_salida& c, double noche_0h, orbitas_viejas& viejas) {
  if (!c.epoca || !c.dos_cuerpos) return;
  const double dias = std::fabs(noche_0h - *c.epoca);
  if (dias <= dias_de_orbita_vieja) return;
  viejas.numeros.insert(c.cometa.numero);
  if (dias > viejas.distancia_mayor)
    viejas.distancia_mayor = dias, viejas.epoca_mas_lejana = *c.epoca;
}

// A night's lines in the order `orden` says, then by the comet's number and
// the window's start.
void ordenar(std::vector<linea_visibilidad>& lineas, orden_de_lineas orden) {
  auto clave = [orden](const linea_visibilidad& l) {
    double primera = orden == orden_de_lineas::magnitud ? l.v.cantidades.magnitud_calculada
                     : orden == orden_de_lineas::hora   ? l.v.inicio
                                                        : -l.v.altura;
    return std::tuple(primera, l.numero, l.v.inicio);
  };
  std::sort(
      lineas.begin(), lineas.end(),
      [&](const linea_visibilidad& a, const linea_visibilidad& b) { return clave(a) < clave(b); });
}

// The night's lines of every comet, in the order --orden says; comets the solver
// cannot place that night are named on `errores`.
std::vector<linea_visibilidad> lineas_de_noche(double noche_0h, const noche& n,
                                               const sol_y_luna& sol_luna,
                                               const opciones_visibilidad& o,
                                               const std::vector<cometa_para_salida>& cometas,
                                               orbitas_viejas& viejas, std::ostream& errores) {
  std::vector<linea_visibilidad> lineas;
  noche_muestreada m = muestrear_noche(n, o.lugar);
  const std::vector<tramo> sin_luna =
      o.luna_abajo ? luna_bajo_el_horizonte(m) : std::vector<tramo>{};
  criterio_ventana criterio{o.altura_minima, o.refraccion, o.luna_abajo ? &sin_luna : nullptr};
  const double mediodia = mediodia_local(noche_0h, o.lugar);
  std::vector<detalles_de_noche> detalles(cometas.size());  // each thread writes its comet's
  const std::vector<ventanas_de_cometa> calculadas =
      ventanas_de_los_cometas(cometas.size(), [&](std::size_t k) {
        const elementos_cometa& e = cometas[k].cometa.elementos;
        std::vector<ventana> v = ventanas_del_cometa(e, m, criterio, cometas[k].pendiente);
        detalles[k] = detalles_de_ventanas(v, e, m, mediodia);
        return v;
      });
  for (std::size_t k = 0; k < cometas.size(); ++k) {
    const cometa_para_salida& c = cometas[k];
    const std::string& fallo = calculadas[k].fallo;
    if (calculadas[k].otro) std::rethrow_exception(calculadas[k].otro);
    for (std::size_t j = 0; j < calculadas[k].ventanas.size(); ++j) {
      const ventana& v = calculadas[k].ventanas[j];
      if (v.cantidades.magnitud_calculada < o.limite_magnitud) {
        lineas.push_back({noche_0h, c.cometa.numero, c.nombre, v, detalles[k].por_ventana[j],
                          detalles[k].paso, sol_luna});
        anotar_epoca(c, noche_0h, viejas);
      }
    }
    if (!fallo.empty())
      diagnostico(errores) << "noche del " << texto_fecha(noche_0h) << ": el cometa "
                           << c.cometa.numero << " (" << c.nombre << ") no se puede calcular ("
                           << fallo << "); se omite esa noche\n";
  }
  ordenar(lineas, o.orden);
  return lineas;
}

// The night and its lines for the season's page.
noche_de_temporada para_temporada(double noche_0h, const noche& n, const opciones_visibilidad& o,
                                  const std::vector<linea_visibilidad>& lineas) {
  noche_de_temporada t{noche_0h, mediodia_del_reloj(noche_0h, o.lugar, o.zona.has_value()), n, {}};
  for (const linea_visibilidad& l : lineas)
    t.ventanas.push_back(
        {l.numero, l.nombre, l.v.inicio, l.v.fin, l.v.cantidades.magnitud_calculada});
  return t;
}

// The table's columns: --columnas, or the default ones.
std::vector<std::size_t> columnas_elegidas(const opciones_visibilidad& o) {
  if (!o.columnas.empty()) return o.columnas;
  std::vector<std::size_t> c;
  for (std::size_t k = 0; k < columnas_de_tabla().size(); ++k)
    if (columnas_de_tabla()[k].por_omision) c.push_back(k);
  return c;
}

// Writes one night, and keeps it for the page when there is one; true when
// it had a line. With --csv nothing but the lines is written.
bool escribir_noche(double noche_0h, const opciones_visibilidad& o,
                    const std::vector<cometa_para_salida>& cometas, orbitas_viejas& viejas,
                    std::vector<noche_de_temporada>& noches, std::ostream& salida,
                    std::ostream& errores) {
  noche n = noche_de(noche_0h, o.lugar, o.crepusculo);
  const sol_y_luna sol_luna = sol_y_luna_de(noche_0h, o.lugar);
  const reloj_tabla reloj = reloj_de_noche(
      o.zona.has_value(), noche_0h, n.clase == clase_de_noche::sin_noche ? noche_0h : n.inicio);
  if (!o.csv) salida << titulo_de_noche(noche_0h, n, o.crepusculo, reloj, &sol_luna);
  if (n.clase == clase_de_noche::sin_noche) {
    if (o.pagina) noches.push_back(para_temporada(noche_0h, n, o, {}));
    if (!o.csv) salida << "\n";
    return false;
  }
  std::vector<linea_visibilidad> lineas =
      lineas_de_noche(noche_0h, n, sol_luna, o, cometas, viejas, errores);
  if (o.pagina) noches.push_back(para_temporada(noche_0h, n, o, lineas));
  if (o.csv) {
    for (const linea_visibilidad& l : lineas) salida << linea_csv(l);
  } else if (lineas.empty()) {
    salida << sin_cometas(o.altura_minima);
  } else {
    salida << tabla_de_noche(lineas, columnas_elegidas(o), reloj);
  }
  if (!o.csv) salida << "\n";
  return !lineas.empty();
}

// The comets to compute, or the exit status when there are none to compute.
int leer_cometas(const opciones_visibilidad& o, std::vector<cometa_para_salida>& cometas,
                 pendientes_catalogo& ley, std::ostream& errores) {
  try {
    catalogo_con_ley leido = leer_catalogo_con_ley(o.primeros);
    if (o.primeros && *o.primeros > leido.en_catalogo && leido.en_catalogo > 0)
      diagnostico(errores) << "el cat\u00e1logo s\u00f3lo tiene " << leido.en_catalogo
                           << " cometas; se calculan esos\n";
    if (leido.cometas.empty()) {
      diagnostico(errores) << "nombre.txt no tiene ning\u00fan cometa\n";
      return salida_sin_lineas;
    }
    for (cometa_con_ley& c : leido.cometas) cometas.push_back({std::move(c)});
    ley = std::move(leido.ley);
    return salida_con_lineas;
  } catch (const catalogo_ilegible& e) {
    diagnostico(errores) << "cat\u00e1logo ilegible: " << e.que << ": " << e.motivo << "\n";
    return salida_archivos;
  } catch (const error_de_ejecucion& e) {  // the folder's lock, which has said why
    diagnostico(errores) << "cat\u00e1logo ilegible: " << mensaje_de_error(e.codigo) << "\n";
    return salida_archivos;
  }
}

// The law of the magnitudes, one line: on top of the table, on standard
// error beside a CSV.
std::string texto_ley(const pendientes_catalogo& ley) {
  if (!ley.de_la_lista)
    return "Magnitud: ley de la corrida, H + 5 log Delta + 10 log r (K = 4 para todos).\n";
  std::string t =
      "Magnitud: ley del MPC, H + 5 log Delta + 2,5 K log r con la K de cada cometa "
      "(pendiente.txt)";
  if (ley.en_blanco)
    t += "; K = 4 para los " + std::to_string(ley.en_blanco) + " sin K en la lista";
  return t + ".\n";
}

// A number as "%g" writes it: 15, 12.5.
std::string texto_corto(double x) {
  char t[32];
  std::snprintf(t, sizeof t, "%g", x);
  return t;
}

// What the table lists, its first line: the magnitude limit, the order and
// the clock.
std::string texto_seleccion(const opciones_visibilidad& o) {
  static constexpr const char* ordenes[] = {"por magnitud", "por hora de inicio", "por altura"};
  std::string limite = o.limite_magnitud >= 99
                           ? "Todos los cometas"
                           : "Cometas m\u00e1s brillantes que " + texto_corto(o.limite_magnitud);
  return limite + " (--limite-magnitud), " + ordenes[int(o.orden)] + " (--orden); horas " +
         (o.zona ? "de " + *o.zona : std::string("UTC")) + " (--zona).\n";
}

void avisar_orbitas_viejas(const orbitas_viejas& viejas, std::ostream& errores) {
  if (viejas.numeros.empty()) return;
  diagnostico(errores)
      << "aviso: " << viejas.numeros.size()
      << (viejas.numeros.size() == 1 ? " cometa listado tiene" : " cometas listados tienen")
      << " la \u00f3rbita de una \u00e9poca a m\u00e1s de " << int(dias_de_orbita_vieja)
      << " d\u00edas de alguna noche (la m\u00e1s lejana, " << texto_fecha(viejas.epoca_mas_lejana)
      << ", a " << int(viejas.distancia_mayor)
      << " d\u00edas); sus posiciones de dos cuerpos pueden desviarse. \u00d3rbitas de hoy: "
         "importar_mpc --descargar\n";
}

// The instant each night's elements osculate at: the site's local midnight
// of night `d`.
std::vector<double> instantes_de_noches(const opciones_visibilidad& o, double primera) {
  std::vector<double> t;
  for (int d = 0; d < o.noches; ++d) t.push_back(mediodia_local(primera + d, o.lugar) + 0.5);
  return t;
}

// Each comet's orbit for each night, carried under the planets from its
// epoch unless --dos-cuerpos; a comet that cannot be carried is named and
// keeps two-body places. Empty when every comet keeps them.
std::vector<orbita_perturbada> orbitas_de_las_noches(const opciones_visibilidad& o,
                                                     std::vector<cometa_para_salida>& cometas,
                                                     double primera, std::ostream& errores) {
  if (o.dos_cuerpos) return {};
  std::vector<elementos_cometa> elementos;
  std::vector<std::optional<double>> epocas;
  for (const cometa_para_salida& c : cometas) {
    elementos.push_back(c.cometa.elementos);
    epocas.push_back(c.epoca);
  }
  if (std::ranges::none_of(epocas, [](const auto& e) { return e.has_value(); })) return {};
  std::vector<orbita_perturbada> orbitas =
      orbitas_perturbadas(elementos, epocas, instantes_de_noches(o, primera));
  for (std::size_t k = 0; k < cometas.size(); ++k) {
    cometas[k].dos_cuerpos = orbitas[k].por_instante.empty();
    if (!orbitas[k].motivo.empty())
      diagnostico(errores) << "aviso: el cometa " << cometas[k].cometa.numero << " ("
                           << cometas[k].nombre << ") no se lleva bajo los planetas ("
                           << orbitas[k].motivo << "); sus posiciones son de dos cuerpos\n";
  }
  return orbitas;
}

// The comets with their elements of night `d`.
std::vector<cometa_para_salida> cometas_de_noche(const std::vector<cometa_para_salida>& cometas,
                                                 const std::vector<orbita_perturbada>& orbitas,
                                                 int d) {
  std::vector<cometa_para_salida> de_la_noche = cometas;
  for (std::size_t k = 0; k < orbitas.size(); ++k)
    if (!orbitas[k].por_instante.empty())
      de_la_noche[k].cometa.elementos = orbitas[k].por_instante[std::size_t(d)];
  return de_la_noche;
}

// The table's first line: whence the places come; empty for a catalogue
// without epochs, whose places are two-body as they always were.
std::string texto_posiciones(const opciones_visibilidad& o,
                             const std::vector<cometa_para_salida>& cometas) {
  const auto de_dos = std::size_t(
      std::ranges::count_if(cometas, [](const cometa_para_salida& c) { return c.dos_cuerpos; }));
  if (o.dos_cuerpos)
    return "Posiciones: de dos cuerpos, con los elementos del cat\u00e1logo (--dos-cuerpos).\n";
  if (std::ranges::none_of(cometas,
                           [](const cometa_para_salida& c) { return c.epoca.has_value(); }))
    return "";
  if (de_dos == cometas.size())
    return "Posiciones: de dos cuerpos, con los elementos del cat\u00e1logo (ninguno se puede "
           "llevar bajo los planetas desde su \u00e9poca).\n";
  std::string t =
      "Posiciones: \u00f3rbitas llevadas bajo el Sol y los planetas desde la \u00e9poca de cada "
      "cometa (epoca.txt) hasta cada noche";
  if (de_dos) t += "; de dos cuerpos para " + std::to_string(de_dos);
  return t + ".\n";
}

// A line on standard error, with the command's name, unless it is empty.
void escribir_si_hay(std::ostream& errores, const std::string& linea) {
  if (!linea.empty()) diagnostico(errores) << linea;
}

// `estado`, or `salida_archivos` when the output could not be written.
int estado_tras_escribir(int estado, std::ostream& salida, std::ostream& errores) {
  salida.flush();
  if (salida) return estado;
  diagnostico(errores) << "no se puede escribir la salida\n";
  return salida_archivos;
}

// Writes the season's page of `noches`; `estado`, or `salida_archivos`
// when it could not be written (an existing page then stays as it was).
int escribir_pagina(int estado, const opciones_visibilidad& o,
                    const std::vector<noche_de_temporada>& noches, std::ostream& errores) {
  if (!o.pagina) return estado;
  const datos_de_pagina d{o.altura_minima, o.crepusculo, o.luna_abajo};
  std::string motivo = escribir_archivo(
      *o.pagina, pagina_de_temporada(temporada_de(noches, o.lugar, o.zona.value_or("UTC")), d));
  if (motivo.empty()) return estado;
  diagnostico(errores) << "no se puede escribir la p\u00e1gina " << *o.pagina << ": " << motivo
                       << "\n";
  return salida_archivos;
}

// Today's date at the site, or --desde.
double primera_noche(const opciones_visibilidad& o) {
  return o.desde ? fecha_a_juliana_civil(o.desde->año, o.desde->mes, o.desde->dia)
                 : hoy_en(o.lugar);
}

// The ephemeris of the comet --cometa names.
int efemeride(const opciones_visibilidad& o, std::vector<cometa_para_salida>& cometas,
              const pendientes_catalogo& ley, std::ostream& salida, std::ostream& errores) {
  std::string error;
  std::optional<std::size_t> k = catalogo::elegir_cometa(*o.cometa, cometas, error);
  if (!k) {
    diagnostico(errores) << "--cometa: " << error << "\n";
    return salida_uso;
  }
  std::vector<cometa_para_salida> elegido{cometas[*k]};
  const std::vector<orbita_perturbada> orbitas =
      orbitas_de_las_noches(o, elegido, primera_noche(o), errores);
  const cometa_para_salida& c = elegido[0];
  const std::vector<elementos_cometa> por_noche =
      orbitas.empty() || orbitas[0].por_instante.empty()
          ? std::vector<elementos_cometa>{c.cometa.elementos}
          : orbitas[0].por_instante;
  if (o.carta || o.horizonte) {  // the drawings of the first night
    if (!o.paso_minutos) escribir_si_hay(errores, texto_posiciones(o, elegido));
    const int estado = observador::escribir_cartas(o, por_noche[0], c.cometa.numero, c.nombre,
                                                   c.pendiente, primera_noche(o), errores);
    if (estado != salida_hecho || !o.paso_minutos) return estado;
  }
  if (o.csv)
    escribir_si_hay(errores, texto_posiciones(o, elegido)), diagnostico(errores) << texto_ley(ley);
  else
    salida << texto_posiciones(o, elegido) << texto_ley(ley) << "\n";
  bool alguna = escribir_efemeride(o, por_noche, c.cometa.numero, c.nombre, c.pendiente,
                                   primera_noche(o), salida, errores);
  orbitas_viejas viejas;
  for (int d = 0; d < o.noches; ++d) anotar_epoca(c, primera_noche(o) + d, viejas);
  avisar_orbitas_viejas(viejas, errores);
  return alguna ? salida_con_lineas : salida_sin_lineas;
}

}  // namespace

int visibilidad(const std::vector<std::string>& argumentos, std::ostream& salida,
                std::ostream& errores) {
  nombrar_orden(orden_visibilidad().nombre);
  lectura_de_opciones l = leer_opciones(argumentos);
  const opciones_visibilidad& o = l.opciones;
  if (auto estado = atender_linea(orden_visibilidad(), l.linea, salida, errores)) return *estado;
  limitar_espera_de_cerrojo(o.espera, "--espera SEGUNDOS");

  std::vector<cometa_para_salida> cometas;
  pendientes_catalogo ley;
  if (int estado = leer_cometas(o, cometas, ley, errores); estado != salida_con_lineas)
    return estado;
  if (!ley.motivo.empty())
    diagnostico(errores) << "aviso: " << ley.motivo << "; se usa la ley de la corrida (K = 4)\n";
  if (o.cometa) {
    int estado = efemeride(o, cometas, ley, salida, errores);
    return estado == salida_uso ? estado : estado_tras_escribir(estado, salida, errores);
  }
  double primera = primera_noche(o);
  const std::vector<orbita_perturbada> orbitas =
      orbitas_de_las_noches(o, cometas, primera, errores);
  if (o.csv)
    salida << cabecera_csv(), escribir_si_hay(errores, texto_posiciones(o, cometas)),
        diagnostico(errores) << texto_ley(ley);
  else
    salida << texto_seleccion(o) << texto_posiciones(o, cometas) << texto_ley(ley) << "\n";
  bool alguna = false;
  orbitas_viejas viejas;
  std::vector<noche_de_temporada> noches;
  for (int d = 0; d < o.noches; ++d)
    alguna = escribir_noche(primera + d, o, cometas_de_noche(cometas, orbitas, d), viejas, noches,
                            salida, errores) ||
             alguna;
  avisar_orbitas_viejas(viejas, errores);
  int estado =
      estado_tras_escribir(alguna ? salida_con_lineas : salida_sin_lineas, salida, errores);
  return escribir_pagina(estado, o, noches, errores);
}

}  // namespace observador
