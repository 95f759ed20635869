#include "mpc/osculacion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendario.h"
#include "cielo/propagacion.h"
#include "sesion/hilos.h"
#include "sesion/numeros.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace mpc {

namespace {

// Comets a job must reach before it takes more than the caller's thread: a
// comet's year takes some 0.5 ms.
constexpr double cometas_para_hilos = 16;

valor_publicado publicado(double v) { return {numero_sin_blanco(v, precision::doble), v}; }

// The years a perihelion date may have: the list's four digits.
constexpr double primer_año_lista = 0, ultimo_año_lista = 9999;
// How far the state of a conic, turned into elements and back, may move,
// relative to its distance and speed: the conversions hold some 14 digits.
constexpr double vuelta_relativa = 1e-9;
// The most the planets can change 1/a of a comet's orbit (AU^-1): a pass a
// few radii from Jupiter turns the heliocentric velocity by some 10 km/s,
// 0.3 AU^-1 at the most.
constexpr double cambio_maximo_inverso_a = 1;

bool finitos(const elementos_conica& c) {
  return std::isfinite(c.q) && std::isfinite(c.e) && std::isfinite(c.i) && std::isfinite(c.nodo) &&
         std::isfinite(c.peri) && std::isfinite(c.tp);
}

// Whether the state `b` is `a` within `vuelta_relativa`.
bool mismo_estado(const estado& a, const estado& b) {
  const double r = norma(a.r), v = norma(a.v);
  return std::isfinite(r) && std::isfinite(v) && norma(b.r - a.r) <= vuelta_relativa * r &&
         norma(b.v - a.v) <= vuelta_relativa * v;
}

// 1/a of a conic, AU^-1 (0 for the parabola, below 0 for a hyperbola).
double inverso_a(const elementos_conica& c) { return (1 - c.e) / c.q; }

// Whether the conic `llevada`, carried from `original` to `fecha` (Julian
// day, TT), comes back as an orbit the catalogue can hold: finite values, q
// above 0, e at least 0, i within [0, 180], a perihelion in the list's
// years; the same state at `fecha` when turned into elements and back; and
// 1/a within what the planets can change.
bool orbita_valida(const elementos_conica& original, const elementos_conica& llevada,
                   double fecha) {
  if (!finitos(llevada) || !(llevada.q > 0) || !(llevada.e >= 0) || llevada.i < 0 ||
      llevada.i > 180)
    return false;
  const double año = juliana_a_fecha(llevada.tp).año;
  if (!(año >= primer_año_lista && año <= ultimo_año_lista)) return false;
  const estado s = estado_de_elementos(llevada, fecha, mu_sol());
  if (!mismo_estado(s,
                    estado_de_elementos(elementos_de_estado(s, fecha, mu_sol()), fecha, mu_sol())))
    return false;
  return std::fabs(inverso_a(llevada) - inverso_a(original)) <= cambio_maximo_inverso_a;
}

// Why a carried orbit is not written.
constexpr const char* orbita_no_valida =
    "la \u00f3rbita a la que llega no vuelve como una \u00f3rbita v\u00e1lida";

// The comet's fields replaced by the conic `c`, osculating at the epoch
// `fecha_texto`: all of them or, when memory runs out on the way, none (the
// new values are made on a copy, moved in whole).
void poner_conica(cometa_mpc& original, const cielo::elementos_conica& c,
                  const std::string& fecha_texto) {
  cometa_mpc m = original;
  m.q = publicado(c.q);
  m.e = publicado(c.e);
  m.peri = publicado(c.peri);
  m.nodo = publicado(c.nodo);
  m.inclina = publicado(c.i);
  m.inclina.valor = double(float(c.i));
  const fecha_calendario t = juliana_a_fecha(c.tp);
  m.año = publicado(t.año);
  m.mes = publicado(t.mes);
  m.dia = publicado(t.dia);
  m.epoca = {fecha_texto, std::stod(fecha_texto)};
  original = std::move(m);
}

// Why comet `m` cannot be carried to `fecha` before any integration, or
// empty.
std::string sin_integrar(const cometa_mpc& m, double fecha) {
  if (m.epoca.texto.empty()) return "la lista no da su \u00e9poca";
  const double epoca = epoca_de_cometa(m);
  if (!(epoca >= cielo::jd_desde_teoria && epoca <= cielo::jd_hasta_teoria) ||
      !(fecha >= cielo::jd_desde_teoria && fecha <= cielo::jd_hasta_teoria))
    return std::string(cielo::texto_fin(cielo::fin_propagacion::fuera_de_teoria));
  return "";
}

}  // namespace

cielo::elementos_conica conica_de_cometa(const cometa_mpc& m) {
  return {m.q.valor,    m.e.valor,    m.inclina.valor,
          m.nodo.valor, m.peri.valor, fecha_a_juliana(m.año.valor, m.mes.valor, m.dia.valor)};
}

double epoca_de_cometa(const cometa_mpc& m) {
  if (m.epoca.texto.size() != 8) return 0;
  const double v = m.epoca.valor;  // AAAAMMDD
  const double año = std::floor(v / 10000), mes = std::floor(v / 100) - 100 * año;
  return fecha_a_juliana(año, mes, v - 100 * std::floor(v / 100));
}

dia_osculacion dia_osculacion_de(const fecha_calendario& f) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d%02d%02d", int(f.año), int(f.mes), int(f.dia));
  return {f, fecha_a_juliana(f.año, f.mes, f.dia), t};
}

void reoscular(std::vector<cometa_mpc>& cometas, const dia_osculacion& dia) {
  const double fecha = dia.dia_juliano;
  double desde = fecha, hasta = fecha;
  for (cometa_mpc& m : cometas) {
    m.sin_osculacion = sin_integrar(m, fecha);
    if (!m.sin_osculacion.empty()) continue;
    desde = std::min(desde, epoca_de_cometa(m));
    hasta = std::max(hasta, epoca_de_cometa(m));
  }
  // Made on demand: an old epoch (1I's of 2017) stretches the span over
  // years of which the others use nothing, and its own comet little.
  const cielo::tabla_planetas tabla = cielo::tabular_planetas_a_demanda(desde, hasta);
  repartir(cometas.size(), hilos_para(double(cometas.size()), cometas_para_hilos),
           [&](std::size_t k) {
             cometa_mpc& m = cometas[k];
             const double epoca = epoca_de_cometa(m);
             if (!m.sin_osculacion.empty() || epoca == fecha) return;
             try {
               const elementos_conica lista = conica_de_cometa(m);
               const cielo::propagacion p = cielo::propagar(lista, epoca, {fecha}, tabla);
               if (p.fin == cielo::fin_propagacion::hecha) {
                 if (orbita_valida(lista, p.elementos[0], fecha))
                   return poner_conica(m, p.elementos[0], dia.texto);
                 m.sin_osculacion = orbita_no_valida;
                 return;
               }
             } catch (...) {  // out of memory: the comet keeps the list's orbit
             }
             m.sin_osculacion = cielo::texto_fin(cielo::fin_propagacion::fallo_integrador);
           });
}

}  // namespace mpc
