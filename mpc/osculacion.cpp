#include "mpc/osculacion.h"

#include <algorithm>
#include <cmath>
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

void reoscular(std::vector<cometa_mpc>& cometas, double fecha, const std::string& fecha_texto) {
  double desde = fecha, hasta = fecha;
  for (const cometa_mpc& m : cometas) {
    if (!sin_integrar(m, fecha).empty()) continue;
    desde = std::min(desde, epoca_de_cometa(m));
    hasta = std::max(hasta, epoca_de_cometa(m));
  }
  // Made on demand: an old epoch (1I's of 2017) stretches the span over
  // years of which the others use nothing, and its own comet little.
  const cielo::tabla_planetas tabla = cielo::tabular_planetas_a_demanda(desde, hasta);
  repartir(
      cometas.size(), hilos_para(double(cometas.size()), cometas_para_hilos), [&](std::size_t k) {
        cometa_mpc& m = cometas[k];
        const double epoca = epoca_de_cometa(m);
        if (!sin_integrar(m, fecha).empty() || epoca == fecha) return;
        try {
          const cielo::propagacion p = cielo::propagar(conica_de_cometa(m), epoca, {fecha}, tabla);
          if (p.fin == cielo::fin_propagacion::hecha) poner_conica(m, p.elementos[0], fecha_texto);
        } catch (...) {  // out of memory: the comet keeps the list's orbit
        }
      });
}

std::string motivo_sin_osculacion(const cometa_mpc& m, double fecha,
                                  const std::string& fecha_texto) {
  if (m.epoca.texto == fecha_texto) return "";
  const std::string antes = sin_integrar(m, fecha);
  return antes.empty() ? std::string(cielo::texto_fin(cielo::fin_propagacion::fallo_integrador))
                       : antes;
}

}  // namespace mpc
