#include "observador/visibilidad.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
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
#include "observador/reloj_tabla.h"
#include "observador/salida.h"
#include "observador/ventanas_en_hilos.h"
#include "sesion/archivos_enteros.h"
#include "sesion/cerrojo.h"
#include "sesion/entorno.h"
#include "sesion/errores.h"
#include "sesion/hilos.h"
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

// The largest season's page written, MB: VISIBILIDAD_PAGINA_MAXIMA (whole
// MB, 1 or more), else 512, some 12,000 comets with windows on a year's
// nights (3,695 of them made 159 MB).
constexpr const char* variable_pagina_maxima = "VISIBILIDAD_PAGINA_MAXIMA";

// Julian day of 0 h UT of today's date at the site (its mean local time).
double hoy_en(const sitio& s) {
  using namespace std::chrono;
  double segundos = duration<double>(system_clock::now().time_since_epoch()).count();
  double ahora = segundos / segundos_por_dia + 2440587.5;  // Julian day of the Unix epoch
  // Julian days begin at noon, so half a day is added before the floor and taken off after it to
  // land on midnight. At longitude -90, 2460000.6 becomes 2460000.35 local, the floor of
  // 2460000.85 is 2460000, and the result is 2459999.5.
  return std::floor(ahora + s.longitud / 360 + 0.5) - 0.5;
}

struct cometa_para_salida : cometa_con_ley {
  bool dos_cuerpos = true;  // its places from the catalogue's elements as they are
};

// The comets listed on some night farther than `dias_de_orbita_vieja` from
// the epoch of their orbit, and the farthest such epoch.
struct orbitas_viejas {
  // A set, because the same comet is noted again for each of its windows and nights but must count
  // once in the warning.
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

// A night computed ahead of its writing: the night and its Sun and Moon,
// its samples, and each comet's windows or why it could not be computed.
// What stops the night's own computation is thrown in its turn: `fallo` as
// it is written, `fallo_muestras` once its title is.
struct noche_calculada {
  double noche_0h = 0;
  noche n;
  sol_y_luna sol_luna;
  noche_muestreada m;
  std::vector<tramo> sin_luna;  // with --luna-abajo
  double mediodia = 0;
  std::vector<cometa_para_salida> cometas;  // with their elements of the night
  std::vector<ventanas_de_cometa> calculadas;
  std::vector<detalles_de_noche> detalles;
  std::exception_ptr fallo, fallo_muestras;
};

// A comet that could not be computed on a night: its number and the line
// that says so, written for its first such night of the run only.
struct no_calculado {
  int numero = 0;
  std::string linea;
};

// The night's lines of every comet, in the order --orden says; comets that
// cannot be computed that night are kept in `no_calculados`.
std::vector<linea_visibilidad> lineas_de_noche(const noche_calculada& c,
                                               const opciones_visibilidad& o,
                                               orbitas_viejas& viejas,
                                               std::vector<no_calculado>& no_calculados) {
  std::vector<linea_visibilidad> lineas;
  for (std::size_t k = 0; k < c.cometas.size(); ++k) {
    const cometa_para_salida& cometa = c.cometas[k];
    const ventanas_de_cometa& calculada = c.calculadas[k];
    if (calculada.otro) std::rethrow_exception(calculada.otro);
    for (std::size_t j = 0; j < calculada.ventanas.size(); ++j) {
      const ventana& v = calculada.ventanas[j];
      if (v.cantidades.magnitud_calculada < o.limite_magnitud) {
        lineas.push_back({c.noche_0h, cometa.cometa.numero, cometa.nombre, v,
                          c.detalles[k].por_ventana[j], c.detalles[k].paso, c.sol_luna});
        anotar_epoca(cometa, c.noche_0h, viejas);
      }
    }
    if (!calculada.fallo.empty()) {
      std::ostringstream linea;
      diagnostico(linea) << "noche del " << texto_fecha(c.noche_0h) << ": el cometa "
                         << cometa.cometa.numero << " (" << cometa.nombre
                         << ") no se puede calcular (" << calculada.fallo
                         << "); se omite esa noche y las que sigan sin poderse\n";
      no_calculados.push_back({cometa.cometa.numero, linea.str()});
    }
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

// A night's output, made on a worker and written in its turn: its title,
// the comets it could not compute, the rest; what it keeps for the season's
// page and for the warning on old orbits; whether it had a line; and what
// stopped it, thrown once what came before is written.
struct noche_escrita {
  std::string titulo, resto;
  std::vector<no_calculado> no_calculados;
  std::optional<noche_de_temporada> temporada;
  orbitas_viejas viejas;
  bool con_lineas = false;
  std::exception_ptr fallo;
};

// Makes one night's output, and what the page keeps of it when there is
// one. With --csv nothing but the lines is written.
void componer_noche(const noche_calculada& c, const opciones_visibilidad& o, noche_escrita& e) {
  if (c.fallo) std::rethrow_exception(c.fallo);
  const noche& n = c.n;
  const reloj_tabla reloj = reloj_de_noche(
      o.zona.has_value(), c.noche_0h, n.clase == clase_de_noche::sin_noche ? c.noche_0h : n.inicio);
  if (!o.csv) e.titulo = titulo_de_noche(c.noche_0h, n, o.crepusculo, reloj, &c.sol_luna);
  if (n.clase == clase_de_noche::sin_noche) {
    if (o.pagina) e.temporada = para_temporada(c.noche_0h, n, o, {});
    if (!o.csv) e.resto = "\n";
    return;
  }
  if (c.fallo_muestras) std::rethrow_exception(c.fallo_muestras);
  const std::vector<linea_visibilidad> lineas = lineas_de_noche(c, o, e.viejas, e.no_calculados);
  if (o.pagina) e.temporada = para_temporada(c.noche_0h, n, o, lineas);
  if (o.csv) {
    for (const linea_visibilidad& l : lineas) e.resto += linea_csv(l);
  } else if (lineas.empty()) {
    e.resto = sin_cometas(o.altura_minima);
  } else {
    e.resto = tabla_de_noche(lineas, columnas_elegidas(o), reloj);
  }
  if (!o.csv) e.resto += "\n";
  e.con_lineas = !lineas.empty();
}

// Adds a night's old orbits to the run's, the farthest epoch the first
// night's that reached it.
void sumar_viejas(const orbitas_viejas& de_la_noche, orbitas_viejas& viejas) {
  viejas.numeros.insert(de_la_noche.numeros.begin(), de_la_noche.numeros.end());
  if (de_la_noche.distancia_mayor > viejas.distancia_mayor)
    viejas.distancia_mayor = de_la_noche.distancia_mayor,
    viejas.epoca_mas_lejana = de_la_noche.epoca_mas_lejana;
}

// One line for each comet left out for its orbit.
void avisar_omitidos(const std::vector<cometa_omitido>& omitidos, std::ostream& errores) {
  for (const cometa_omitido& c : omitidos)
    diagnostico(errores) << "aviso: el cometa " << c.numero << " (" << c.nombre
                         << ") no se puede calcular (" << c.motivo << "); se omite\n";
}

// The comets to compute, or the exit status when there are none to compute.
int leer_cometas(const opciones_visibilidad& o, std::vector<cometa_para_salida>& cometas,
                 pendientes_catalogo& ley, std::ostream& errores) {
  try {
    catalogo_con_ley leido = leer_catalogo_con_ley(o.primeros);
    if (o.primeros && *o.primeros > leido.en_catalogo && leido.en_catalogo > 0)
      diagnostico(errores) << "el cat\u00e1logo s\u00f3lo tiene " << leido.en_catalogo
                           << " cometas; se calculan esos\n";
    avisar_omitidos(leido.omitidos, errores);
    if (leido.cometas.empty()) {
      diagnostico(errores) << "nombre.txt no tiene ning\u00fan cometa\n";
      return salida_sin_lineas;
    }
    if (!o.dos_cuerpos && !leido.aviso_epocas.empty())
      diagnostico(errores) << "aviso: " << leido.aviso_epocas
                           << "; sus posiciones son de dos cuerpos\n";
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
  std::string t = "Magnitud: ley del MPC, H + 5 log Delta + 2,5 K log r; K de pendiente.txt";
  if (ley.en_blanco) t += ", 4 para " + std::to_string(ley.en_blanco);
  return t + ".\n";
}

// A number as "%g" writes it: 15, 12.5.
std::string texto_corto(double x) {
  char t[32];
  std::snprintf(t, sizeof t, "%g", x);
  return t;
}

// The first line of the table and of the ephemeris: the site as given, its
// coordinates and height (or the Earth's centre, which has none), and the
// clock of the times.
std::string texto_lugar(const opciones_visibilidad& o) {
  return "Lugar: " + (o.lugar_dado ? *o.lugar_dado + " " : std::string()) +
         (o.geocentro()
              ? std::string("(el centro de la Tierra)")
              : formato("(%.4f, %.4f, %g m)", o.lugar.latitud, o.lugar.longitud, o.lugar.altura)) +
         "; horas " + (o.zona ? "de " + *o.zona : std::string("UTC")) + " (--zona).\n";
}

// What the table lists: the magnitude limit and the order.
std::string texto_seleccion(const opciones_visibilidad& o) {
  static constexpr const char* ordenes[] = {"por magnitud", "por hora de inicio", "por altura"};
  std::string limite = o.limite_magnitud >= 99
                           ? "Todos los cometas"
                           : "Cometas m\u00e1s brillantes que " + texto_corto(o.limite_magnitud);
  return limite + " (--limite-magnitud), " + ordenes[int(o.orden)] + " (--orden).\n";
}

// Two lines: the comets listed by two-body orbits far from their epoch, and
// the remedy.
void avisar_orbitas_viejas(const orbitas_viejas& viejas, const opciones_visibilidad& o,
                           std::ostream& errores) {
  if (viejas.numeros.empty()) return;
  diagnostico(errores) << "aviso: " << viejas.numeros.size()
                       << (viejas.numeros.size() == 1 ? " cometa" : " cometas")
                       << " de dos cuerpos a m\u00e1s de " << int(dias_de_orbita_vieja)
                       << " d\u00edas de su \u00e9poca (" << texto_fecha(viejas.epoca_mas_lejana)
                       << ", a " << int(viejas.distancia_mayor) << ")\n";
  diagnostico(errores) << "sus posiciones pueden desviarse: "
                       << (o.dos_cuerpos
                               ? "sin --dos-cuerpos se llevan bajo los planetas\n"
                               : "importar_mpc --descargar trae las \u00f3rbitas de hoy\n");
}

// The instant each night's elements osculate at: the site's local midnight
// of night `d`, or 12 h UT of day `d` from the Earth's centre.
std::vector<double> instantes_de_noches(const opciones_visibilidad& o, double primera) {
  std::vector<double> t;
  for (int d = 0; d < o.noches; ++d)  // from the Earth's centre, the day's middle
    t.push_back(o.geocentro() ? primera + d + 0.5 : mediodia_local(primera + d, o.lugar) + 0.5);
  return t;
}

// The comets' orbits carried under the planets to the nights, a block of
// nights at a time: their catalogue elements and their chains.
struct orbitas_llevadas {
  std::vector<elementos_cometa> elementos;  // none: every comet keeps two-body places
  orbitas_en_bloques bloques;
};

// Each comet's orbit made ready to be carried under the planets from its
// epoch to each night unless --dos-cuerpos; a comet that cannot be carried
// is named and keeps two-body places. No elements when every comet keeps
// them.
orbitas_llevadas orbitas_de_las_noches(const opciones_visibilidad& o,
                                       std::vector<cometa_para_salida>& cometas, double primera,
                                       std::ostream& errores) {
  orbitas_llevadas r;
  if (o.dos_cuerpos) return r;
  std::vector<std::optional<double>> epocas;
  for (const cometa_para_salida& c : cometas) epocas.push_back(c.epoca);
  if (std::ranges::none_of(epocas, [](const auto& e) { return e.has_value(); })) return r;
  for (const cometa_para_salida& c : cometas) r.elementos.push_back(c.cometa.elementos);
  r.bloques = preparar_orbitas(r.elementos, epocas, instantes_de_noches(o, primera));
  for (std::size_t k = 0; k < cometas.size(); ++k) {
    const cadena_de_orbita& cadena = r.bloques.cadenas[k];
    cometas[k].dos_cuerpos = !cadena.llevada;
    if (!cadena.motivo.empty())
      diagnostico(errores) << "aviso: el cometa " << cometas[k].cometa.numero << " ("
                           << cometas[k].nombre << ") no se lleva bajo los planetas ("
                           << cadena.motivo << "); sus posiciones son de dos cuerpos\n";
  }
  return r;
}

// Each comet's elements of nights `desde` to `desde + cuantas - 1`
// (`por_instante[j]` of night `desde + j`), or none for every comet; a comet
// whose carrying fails on the way is named and keeps two-body places from
// then on.
std::vector<orbita_perturbada> elementos_del_bloque(orbitas_llevadas& orbitas,
                                                    std::vector<cometa_para_salida>& cometas,
                                                    int desde, int cuantas, std::ostream& errores) {
  if (orbitas.elementos.empty()) return {};
  std::vector<orbita_perturbada> bloque = cielo::orbitas_del_bloque(
      orbitas.bloques, orbitas.elementos, std::size_t(desde), std::size_t(cuantas));
  for (std::size_t k = 0; k < cometas.size(); ++k) {
    if (bloque[k].motivo.empty()) continue;
    cometas[k].dos_cuerpos = true;
    diagnostico(errores) << "aviso: el cometa " << cometas[k].cometa.numero << " ("
                         << cometas[k].nombre << ") no se lleva bajo los planetas ("
                         << bloque[k].motivo << "); sus posiciones son de dos cuerpos\n";
  }
  return bloque;
}

// The comets with their elements of night `j` of a block.
std::vector<cometa_para_salida> cometas_de_noche(const std::vector<cometa_para_salida>& cometas,
                                                 const std::vector<orbita_perturbada>& orbitas,
                                                 int j) {
  std::vector<cometa_para_salida> de_la_noche = cometas;
  for (std::size_t k = 0; k < orbitas.size(); ++k)
    if (!orbitas[k].por_instante.empty())
      de_la_noche[k].cometa.elementos = orbitas[k].por_instante[std::size_t(j)];
  return de_la_noche;
}

// Nights computed a block at a time, side by side: each night's Sun, Moon
// and samples, then every comet of every night, then each night's text;
// then written in order. A block holds some `cometa_noches_por_bloque`
// comet-nights (some 30 MB: a comet's night and its text take 1 to 2 KB)
// and from 1 to 64 nights.
constexpr double cometa_noches_por_bloque = 16384;
constexpr int noches_por_bloque_minimas = 1, noches_por_bloque_maximas = 64;
// Nights below which a block's own computation stays on the caller's thread.
constexpr double noches_para_hilos = 2;

int noches_por_bloque(std::size_t cometas) {
  const double por_cometas =
      std::ceil(cometa_noches_por_bloque / double(std::max<std::size_t>(cometas, 1)));
  return int(std::clamp(por_cometas, double(noches_por_bloque_minimas),
                        double(noches_por_bloque_maximas)));
}

// Night `desde + j` of the run from the first one, `primera`, night `j` of
// its block (whose elements are `orbitas`): its Sun and Moon, then its
// samples; what stops either is kept for its turn.
void calcular_noche(double primera, int desde, int j, const opciones_visibilidad& o,
                    const std::vector<cometa_para_salida>& cometas,
                    const std::vector<orbita_perturbada>& orbitas, const tabla_tierra& tierras,
                    noche_calculada& c) {
  c.noche_0h = primera + desde + j;
  try {
    c.n = noche_de(c.noche_0h, o.lugar, o.crepusculo);
    c.sol_luna = sol_y_luna_de(c.noche_0h, o.lugar);
  } catch (...) {
    c.fallo = std::current_exception();
    return;
  }
  if (c.n.clase == clase_de_noche::sin_noche) return;
  try {
    c.m = muestrear_noche(c.n, o.lugar, &tierras);
    if (o.luna_abajo) c.sin_luna = luna_bajo_el_horizonte(c.m);
    c.mediodia = mediodia_local(c.noche_0h, o.lugar);
    c.cometas = cometas_de_noche(cometas, orbitas, j);
  } catch (...) {
    c.fallo_muestras = std::current_exception();
    c.cometas.clear();
  }
}

// Nights `desde` to `desde + cuantas - 1`, computed side by side, with the
// comets' elements of the block's nights `orbitas`.
std::vector<noche_calculada> calcular_noches(double primera, int desde, int cuantas,
                                             const opciones_visibilidad& o,
                                             const std::vector<cometa_para_salida>& cometas,
                                             const std::vector<orbita_perturbada>& orbitas,
                                             const tabla_tierra& tierras) {
  std::vector<noche_calculada> noches(static_cast<std::size_t>(cuantas));
  repartir(noches.size(), hilos_para(cuantas, noches_para_hilos), [&](std::size_t j) {
    calcular_noche(primera, desde, int(j), o, cometas, orbitas, tierras, noches[j]);
  });
  // Every comet of every night with samples, as one list of comet-nights.
  std::vector<noche_calculada*> con_muestras;
  for (noche_calculada& c : noches)
    if (!c.cometas.empty()) con_muestras.push_back(&c);
  const std::size_t n = cometas.size();
  std::vector<detalles_de_noche> detalles(con_muestras.size() * n);  // each thread its own
  std::vector<ventanas_de_cometa> calculadas =
      ventanas_de_los_cometas(detalles.size(), [&](std::size_t i) {
        const noche_calculada& c = *con_muestras[i / n];
        const elementos_cometa& e = c.cometas[i % n].cometa.elementos;
        const criterio_ventana criterio{o.altura_minima, o.refraccion,
                                        o.luna_abajo ? &c.sin_luna : nullptr};
        std::vector<ventana> v = ventanas_del_cometa(e, c.m, criterio, c.cometas[i % n].pendiente);
        detalles[i] = detalles_de_ventanas(v, e, c.m, c.mediodia);
        return v;
      });
  for (std::size_t j = 0; j < con_muestras.size(); ++j) {
    auto inicio_de_la_noche = [j, n](auto& v) {
      return std::make_move_iterator(v.begin() + std::ptrdiff_t(j * n));
    };
    con_muestras[j]->calculadas.assign(inicio_de_la_noche(calculadas),
                                       inicio_de_la_noche(calculadas) + std::ptrdiff_t(n));
    con_muestras[j]->detalles.assign(inicio_de_la_noche(detalles),
                                     inicio_de_la_noche(detalles) + std::ptrdiff_t(n));
  }
  return noches;
}

// Writes a block of nights in their order, each made on the workers, and
// keeps them for the page; true when one had a line. A comet that cannot be
// computed is named at its first such night of the run (`nombrados`).
bool escribir_noches(const std::vector<noche_calculada>& calculadas, const opciones_visibilidad& o,
                     orbitas_viejas& viejas, std::vector<noche_de_temporada>& noches,
                     std::set<int>& nombrados, std::ostream& salida, std::ostream& errores) {
  std::vector<noche_escrita> escritas(calculadas.size());
  repartir(escritas.size(), hilos_para(double(escritas.size()), noches_para_hilos),
           [&](std::size_t j) {
             try {
               componer_noche(calculadas[j], o, escritas[j]);
             } catch (...) {
               escritas[j].fallo = std::current_exception();
             }
           });
  bool alguna = false;
  for (noche_escrita& e : escritas) {
    salida << e.titulo;
    for (const no_calculado& c : e.no_calculados)
      if (nombrados.insert(c.numero).second) errores << c.linea;
    if (e.fallo) std::rethrow_exception(e.fallo);
    salida << e.resto;
    sumar_viejas(e.viejas, viejas);
    if (e.temporada) noches.push_back(std::move(*e.temporada));
    alguna = e.con_lineas || alguna;
  }
  return alguna;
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
    return "Posiciones: de dos cuerpos (ninguna \u00f3rbita se puede llevar bajo los planetas).\n";
  std::string t = "Posiciones: bajo los planetas, desde epoca.txt hasta cada noche";
  if (de_dos) t += "; " + std::to_string(de_dos) + " de dos cuerpos";
  return t + ".\n";
}

// A line on standard error, with the command's name, unless it is empty.
void escribir_si_hay(std::ostream& errores, const std::string& linea) {
  if (!linea.empty()) diagnostico(errores) << linea;
}

// `estado`, or `salida_archivos` when the output could not be written (the
// command's kit then says so in one line, with the reason).
int estado_tras_escribir(int estado, std::ostream& salida) {
  salida.flush();
  return salida ? estado : salida_archivos;
}

// Writes the season's page of `noches`; `estado`, or `salida_archivos`
// when it could not be written (an existing page then stays as it was).
int escribir_pagina(int estado, const opciones_visibilidad& o,
                    std::vector<noche_de_temporada>&& noches, std::ostream& errores) {
  if (!o.pagina) return estado;
  const datos_de_pagina d{o.altura_minima, o.crepusculo, o.luna_abajo, o.lugar_dado.value_or("")};
  const long long mb = mb_de_pagina_maxima(variable_pagina_maxima);
  const temporada t = temporada_de(noches, o.lugar, o.zona.value_or("UTC"));
  const std::size_t cuantas_noches = noches.size();
  std::vector<noche_de_temporada>().swap(noches);  // the calendars hold what the page needs
  const std::optional<std::string> pagina = pagina_de_temporada(t, d, std::size_t(mb) << 20);
  if (!pagina) {
    diagnostico(errores) << "la p\u00e1gina pasar\u00eda de " << mb << " MB ("
                         << variable_pagina_maxima << "): no se escribe " << citado(*o.pagina)
                         << "; pida menos cometas (--limite-magnitud, --primeros) o menos "
                            "noches (--noches)\n";
    return salida_archivos;
  }
  if (!escribir_o_decir(*o.pagina, *pagina, "la p\u00e1gina", errores)) return salida_archivos;
  if (!o.csv)
    diagnostico(errores) << "la p\u00e1gina de la temporada en " << citado(*o.pagina) << " ("
                         << t.cometas.size() << (t.cometas.size() == 1 ? " cometa, " : " cometas, ")
                         << cuantas_noches << (cuantas_noches == 1 ? " noche)\n" : " noches)\n");
  return estado;
}

// Today's date at the site, or --desde.
double primera_noche(const opciones_visibilidad& o) {
  return o.desde ? fecha_a_juliana_civil(o.desde->año, o.desde->mes, o.desde->dia)
                 : hoy_en(o.lugar);
}

// The ephemeris of the comet --cometa names.
int efemeride(const opciones_visibilidad& o, std::vector<cometa_para_salida>& cometas,
              const pendientes_catalogo& ley, double primera, std::ostream& salida,
              std::ostream& errores) {
  std::string error;
  std::optional<std::size_t> k = catalogo::elegir_cometa(*o.cometa, cometas, error);
  if (!k) {
    diagnostico(errores) << "--cometa: " << error << "\n";
    return salida_uso;
  }
  std::vector<cometa_para_salida> elegido{cometas[*k]};
  orbitas_llevadas orbitas = orbitas_de_las_noches(o, elegido, primera, errores);
  const std::vector<orbita_perturbada> todas =
      elementos_del_bloque(orbitas, elegido, 0, o.noches, errores);
  const cometa_para_salida& c = elegido[0];
  const std::vector<elementos_cometa> por_noche =
      todas.empty() || todas[0].por_instante.empty()
          ? std::vector<elementos_cometa>{c.cometa.elementos}
          : todas[0].por_instante;
  if (o.carta || o.horizonte) {  // the drawings of the first night
    if (!o.paso_minutos) escribir_si_hay(errores, texto_posiciones(o, elegido));
    const int estado = observador::escribir_cartas(o, c, por_noche[0], primera, errores);
    if (estado != salida_hecho || !o.paso_minutos) return estado;
  }
  if (o.csv)
    escribir_si_hay(errores, texto_posiciones(o, elegido)), diagnostico(errores) << texto_ley(ley);
  else
    salida << texto_lugar(o) << texto_posiciones(o, elegido) << texto_ley(ley) << "\n";
  bool alguna = escribir_efemeride(o, c, por_noche, primera, salida, errores);
  orbitas_viejas viejas;
  for (int d = 0; d < o.noches; ++d) anotar_epoca(c, primera + d, viejas);
  avisar_orbitas_viejas(viejas, o, errores);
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
  const double primera = primera_noche(o);  // may read the clock: once a run
  if (o.cometa) {
    int estado = efemeride(o, cometas, ley, primera, salida, errores);
    return estado == salida_uso ? estado : estado_tras_escribir(estado, salida);
  }
  orbitas_llevadas orbitas = orbitas_de_las_noches(o, cometas, primera, errores);
  if (o.csv)
    salida << cabecera_csv(), escribir_si_hay(errores, texto_posiciones(o, cometas)),
        diagnostico(errores) << texto_ley(ley);
  else
    salida << texto_lugar(o) << texto_seleccion(o) << texto_posiciones(o, cometas) << texto_ley(ley)
           << "\n";
  bool alguna = false;
  orbitas_viejas viejas;
  std::vector<noche_de_temporada> noches;
  const int por_bloque = noches_por_bloque(cometas.size());
  const tabla_tierra tierras = tierra_de_las_noches(primera, o.noches);
  std::set<int> nombrados;
  for (int desde = 0; desde < o.noches; desde += por_bloque) {
    const int cuantas = std::min(por_bloque, o.noches - desde);
    const std::vector<orbita_perturbada> del_bloque =
        elementos_del_bloque(orbitas, cometas, desde, cuantas, errores);
    alguna =
        escribir_noches(calcular_noches(primera, desde, cuantas, o, cometas, del_bloque, tierras),
                        o, viejas, noches, nombrados, salida, errores) ||
        alguna;
  }
  avisar_orbitas_viejas(viejas, o, errores);
  int estado = estado_tras_escribir(alguna ? salida_con_lineas : salida_sin_lineas, salida);
  return escribir_pagina(estado, o, std::move(noches), errores);
}

}  // namespace observador
