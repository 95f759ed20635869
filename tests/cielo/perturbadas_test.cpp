// The comets' orbits carried a block of instants at a time: the same
// elements whatever the block, the very ones of one integration over all
// the instants after the epoch, and the comets that cannot be carried known
// before any block.
#include "cielo/perturbadas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "astro/calendario.h"
#include "cielo/propagacion.h"

using namespace astro;
using namespace cielo;

namespace {

// The MPC's list of 2024 January 4: 246P/NEAT, near Jupiter in 2024, and
// C/2017 K5 (PANSTARRS), a hyperbola; epoch 2024 January 4, 0 h TT.
elementos_cometa cometa(double q, double e, double peri, double nodo, float i, double tp) {
  elementos_cometa c;
  c.nombre = "prueba";
  c.campo_q = q, c.campo_e = e, c.peri = peri, c.nodo = nodo, c.inclina = i;
  c.dia_juliano_perihelio = tp;
  return c;
}
const elementos_cometa neat =
    cometa(2.892702, 0.288132, 180.9473, 75.8211, 16.6294f, fecha_a_juliana(2021, 3, 2.1804));
const elementos_cometa panstarrs =
    cometa(7.685141, 1.004074, 172.0401, 102.4284, 82.2666f, fecha_a_juliana(2020, 3, 26.9602));
const double epoca = fecha_a_juliana(2024, 1, 4);

// `n` nights at midnight from `desde` days after the epoch.
std::vector<double> noches(double desde, int n) {
  std::vector<double> t;
  for (int d = 0; d < n; ++d) t.push_back(epoca + desde + d + 0.5);
  return t;
}

// Every element of every instant, carried `por_bloque` instants at a time.
std::vector<std::vector<elementos_cometa>> por_bloques(const std::vector<double>& instantes,
                                                       std::size_t por_bloque) {
  orbitas_en_bloques o = preparar_orbitas({neat, panstarrs}, {epoca, epoca}, instantes);
  std::vector<std::vector<elementos_cometa>> e(2);
  for (std::size_t desde = 0; desde < instantes.size(); desde += por_bloque) {
    const std::size_t cuantos = std::min(por_bloque, instantes.size() - desde);
    const std::vector<orbita_perturbada> b =
        orbitas_del_bloque(o, {neat, panstarrs}, desde, cuantos);
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(b[k].por_instante.size(), cuantos);
      e[k].insert(e[k].end(), b[k].por_instante.begin(), b[k].por_instante.end());
    }
  }
  return e;
}

bool mismos_bits(const elementos_cometa& a, const elementos_cometa& b) {
  return std::memcmp(&a.campo_q, &b.campo_q, sizeof(double)) == 0 &&
         std::memcmp(&a.campo_e, &b.campo_e, sizeof(double)) == 0 &&
         std::memcmp(&a.peri, &b.peri, sizeof(double)) == 0 &&
         std::memcmp(&a.nodo, &b.nodo, sizeof(double)) == 0 &&
         std::memcmp(&a.inclina, &b.inclina, sizeof(float)) == 0 &&
         std::memcmp(&a.dia_juliano_perihelio, &b.dia_juliano_perihelio, sizeof(double)) == 0 &&
         a.magnitud == b.magnitud && a.nombre == b.nombre;
}

// The place of elements `c` at `jd`, AU.
vector3 lugar(const elementos_cometa& c, double jd) {
  return estado_de_elementos(
             {c.campo_q, c.campo_e, double(c.inclina), c.nodo, c.peri, c.dia_juliano_perihelio}, jd,
             mu_sol())
      .r;
}

TEST(OrbitasEnBloques, LosMismosElementosEnCualquierBloque) {
  // After the epoch: bit for bit those of one integration through them all.
  const std::vector<double> despues = noches(10, 40);
  const std::vector<orbita_perturbada> una =
      orbitas_perturbadas({neat, panstarrs}, {epoca, epoca}, despues);
  for (std::size_t por_bloque : {1u, 7u, 40u}) {
    SCOPED_TRACE(por_bloque);
    const auto e = por_bloques(despues, por_bloque);
    for (std::size_t k = 0; k < 2; ++k)
      for (std::size_t i = 0; i < despues.size(); ++i)
        EXPECT_TRUE(mismos_bits(e[k][i], una[k].por_instante[i])) << k << " " << i;
  }
  // Across the epoch: the chain goes back to the first instant, then on; the
  // same bits in any block, and places within 1e-6 AU (0.1" at 2 AU; the
  // integration's own error, 1e-12 a step, moves them by some 1e-8) of a
  // chain from the epoch both ways.
  const std::vector<double> a_ambos_lados = noches(-20, 40);
  const auto uno = por_bloques(a_ambos_lados, 40);
  const std::vector<orbita_perturbada> ambos =
      orbitas_perturbadas({neat, panstarrs}, {epoca, epoca}, a_ambos_lados);
  for (std::size_t por_bloque : {1u, 3u}) {
    SCOPED_TRACE(por_bloque);
    const auto e = por_bloques(a_ambos_lados, por_bloque);
    for (std::size_t k = 0; k < 2; ++k)
      for (std::size_t i = 0; i < a_ambos_lados.size(); ++i) {
        EXPECT_TRUE(mismos_bits(e[k][i], uno[k][i])) << k << " " << i;
        const vector3 d =
            lugar(e[k][i], a_ambos_lados[i]) - lugar(ambos[k].por_instante[i], a_ambos_lados[i]);
        EXPECT_LT(std::sqrt(escalar(d, d)), 1e-6) << k << " " << i;
      }
  }
}

// A comet without an epoch, one whose epoch is outside the planets' theory,
// and one that falls onto the Sun on the way to the last instant: each known
// before the first block, the last two with their reasons, and none carried
// in any block.
TEST(OrbitasEnBloques, LosQueNoSeLlevanSeSabenAntesDelPrimerBloque) {
  // A parabola of q 1e-7 AU through perihelion between the last two nights:
  // carried to the night before, it falls onto the Sun on the way to the
  // last.
  const elementos_cometa rasante = cometa(1e-7, 1, 0, 0, 0, epoca + 39);
  const std::vector<double> t = noches(0, 40);
  ASSERT_TRUE(preparar_orbitas({rasante}, {epoca}, noches(0, 39)).cadenas[0].llevada);
  orbitas_en_bloques o =
      preparar_orbitas({neat, neat, rasante, panstarrs},
                       {std::nullopt, fecha_a_juliana(900, 1, 1), epoca, epoca}, t);
  ASSERT_EQ(o.cadenas.size(), 4u);
  EXPECT_FALSE(o.cadenas[0].llevada);
  EXPECT_EQ(o.cadenas[0].motivo, "");
  EXPECT_FALSE(o.cadenas[1].llevada);
  EXPECT_EQ(o.cadenas[1].motivo, texto_fin(fin_propagacion::fuera_de_teoria));
  EXPECT_FALSE(o.cadenas[2].llevada);
  EXPECT_EQ(o.cadenas[2].motivo, texto_fin(fin_propagacion::fallo_integrador));
  EXPECT_TRUE(o.cadenas[3].llevada);
  for (std::size_t desde = 0; desde < t.size(); desde += 8) {
    const std::vector<orbita_perturbada> b =
        orbitas_del_bloque(o, {neat, neat, rasante, panstarrs}, desde, 8);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_TRUE(b[k].por_instante.empty());
      EXPECT_EQ(b[k].motivo, "");  // said once, before the first block
    }
    EXPECT_EQ(b[3].por_instante.size(), 8u);
  }
}

}  // namespace
