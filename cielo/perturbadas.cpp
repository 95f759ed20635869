#include "cielo/perturbadas.h"

#include <algorithm>

#include "cielo/lugar_cometa.h"
#include "cielo/propagacion.h"
#include "sesion/hilos.h"

using namespace sesion;
using namespace astro;

namespace cielo {

namespace {

// Comets a job must reach before it takes more than the caller's thread.
constexpr double cometas_para_hilos = 16;

bool en_teoria(double jd) { return jd >= cielo::jd_desde_teoria && jd <= cielo::jd_hasta_teoria; }

// The comet's catalogue elements with the orbit q (AU), e, i, nodo, peri
// (degrees) and perihelio (Julian day); the inclination single precision, as
// the run holds it.
elementos_cometa con_orbita(const elementos_cometa& cometa, double q, double e, double i,
                            double nodo, double peri, double perihelio) {
  elementos_cometa c = cometa;
  c.campo_q = q;
  c.campo_e = e;
  c.inclina = float(i);
  c.nodo = nodo;
  c.peri = peri;
  c.dia_juliano_perihelio = perihelio;
  return c;
}

orbita_perturbada una_orbita(const elementos_cometa& c, double epoca,
                             const std::vector<double>& instantes,
                             const cielo::tabla_planetas& tabla) {
  orbita_perturbada o;
  const cielo::propagacion p = cielo::propagar(conica_de(c), epoca, instantes, tabla);
  if (p.fin != cielo::fin_propagacion::hecha) {
    o.motivo = std::string(cielo::texto_fin(p.fin));
    return o;
  }
  for (const cielo::elementos_conica& e : p.elementos)
    o.por_instante.push_back(con_orbita(c, e.q, e.e, e.i, e.nodo, e.peri, e.tp));
  return o;
}

}  // namespace

std::vector<orbita_perturbada> orbitas_perturbadas(const std::vector<elementos_cometa>& cometas,
                                                   const std::vector<std::optional<double>>& epocas,
                                                   const std::vector<double>& instantes) {
  std::vector<orbita_perturbada> orbitas(cometas.size());
  if (instantes.empty()) return orbitas;
  const auto [primero, ultimo] = std::ranges::minmax(instantes);
  double desde = primero, hasta = ultimo;
  for (const std::optional<double>& e : epocas)
    if (e && en_teoria(*e)) desde = std::min(desde, *e), hasta = std::max(hasta, *e);
  desde = std::max(desde, cielo::jd_desde_teoria);
  hasta = std::min(hasta, cielo::jd_hasta_teoria);
  const cielo::tabla_planetas tabla = cielo::tabular_planetas(desde, hasta);
  repartir(cometas.size(), hilos_para(double(cometas.size()), cometas_para_hilos),
           [&](std::size_t k) {
             if (!epocas[k]) return;
             try {
               orbitas[k] = una_orbita(cometas[k], *epocas[k], instantes, tabla);
             } catch (...) {  // out of memory: two-body places for this comet
               orbitas[k].motivo =
                   std::string(cielo::texto_fin(cielo::fin_propagacion::fallo_integrador));
             }
           });
  return orbitas;
}

}  // namespace cielo
