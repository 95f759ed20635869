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

// The planets' table over the instants and the epochs within the theory.
tabla_planetas tabla_para(const std::vector<std::optional<double>>& epocas,
                          const std::vector<double>& instantes) {
  const auto [primero, ultimo] = std::ranges::minmax(instantes);
  double desde = primero, hasta = ultimo;
  for (const std::optional<double>& e : epocas)
    if (e && en_teoria(*e)) desde = std::min(desde, *e), hasta = std::max(hasta, *e);
  desde = std::max(desde, cielo::jd_desde_teoria);
  hasta = std::min(hasta, cielo::jd_hasta_teoria);
  return cielo::tabular_planetas(desde, hasta);
}

// The chain of `c` at its epoch, not yet carried.
void al_comienzo(cadena_de_orbita& cadena, const elementos_cometa& c, double epoca) {
  cadena.s = estado_de_elementos(conica_de(c), epoca, mu_sol());
  cadena.t = epoca;
  cadena.siguiente = 0;
}

// Carries `cadena` on to instant `o.instantes[cadena.siguiente]`; false,
// with the chain's `motivo`, when it cannot be.
bool un_paso(cadena_de_orbita& cadena, const orbitas_en_bloques& o) {
  const double hasta = o.instantes[cadena.siguiente];
  const fin_propagacion fin = integrar(cadena.s, cadena.t, hasta, o.tabla);
  if (fin != fin_propagacion::hecha) {
    cadena.llevada = false;
    cadena.motivo = std::string(texto_fin(fin));
    return false;
  }
  cadena.t = hasta;
  ++cadena.siguiente;
  return true;
}

}  // namespace

orbitas_en_bloques preparar_orbitas(const std::vector<elementos_cometa>& cometas,
                                    const std::vector<std::optional<double>>& epocas,
                                    std::vector<double> instantes) {
  orbitas_en_bloques o;
  o.instantes = std::move(instantes);
  o.cadenas.resize(cometas.size());
  if (o.instantes.empty()) return o;
  o.tabla = tabla_para(epocas, o.instantes);
  repartir(cometas.size(), hilos_para(double(cometas.size()), cometas_para_hilos),
           [&](std::size_t k) {
             if (!epocas[k]) return;
             cadena_de_orbita& cadena = o.cadenas[k];
             try {
               cadena.llevada = true;
               al_comienzo(cadena, cometas[k], *epocas[k]);
               while (cadena.siguiente < o.instantes.size())
                 if (!un_paso(cadena, o)) return;
               al_comienzo(cadena, cometas[k], *epocas[k]);
             } catch (...) {  // out of memory: two-body places for this comet
               cadena.llevada = false;
               cadena.motivo = std::string(texto_fin(fin_propagacion::fallo_integrador));
             }
           });
  return o;
}

std::vector<orbita_perturbada> orbitas_del_bloque(orbitas_en_bloques& o,
                                                  const std::vector<elementos_cometa>& cometas,
                                                  std::size_t desde, std::size_t cuantos) {
  std::vector<orbita_perturbada> orbitas(o.cadenas.size());
  repartir(cometas.size(), hilos_para(double(cometas.size()), cometas_para_hilos),
           [&](std::size_t k) {
             cadena_de_orbita& cadena = o.cadenas[k];
             if (!cadena.llevada || cadena.siguiente != desde) return;
             try {
               std::vector<elementos_cometa>& e = orbitas[k].por_instante;
               e.reserve(cuantos);
               while (cadena.siguiente < desde + cuantos) {
                 if (!un_paso(cadena, o)) break;
                 const elementos_conica c = elementos_de_estado(cadena.s, cadena.t, mu_sol());
                 e.push_back(con_orbita(cometas[k], c.q, c.e, c.i, c.nodo, c.peri, c.tp));
               }
             } catch (...) {  // out of memory: two-body places from here on
               cadena.llevada = false;
               cadena.motivo = std::string(texto_fin(fin_propagacion::fallo_integrador));
             }
             if (!cadena.llevada) {
               orbitas[k].por_instante.clear();
               orbitas[k].motivo = cadena.motivo;
             }
           });
  return orbitas;
}

std::vector<orbita_perturbada> orbitas_perturbadas(const std::vector<elementos_cometa>& cometas,
                                                   const std::vector<std::optional<double>>& epocas,
                                                   const std::vector<double>& instantes) {
  std::vector<orbita_perturbada> orbitas(cometas.size());
  if (instantes.empty()) return orbitas;
  const cielo::tabla_planetas tabla = tabla_para(epocas, instantes);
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
