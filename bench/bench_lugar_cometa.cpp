// Cost of the companions' place of one comet at one instant: the chain with
// the Earth from the run's table or from eraEpv00 itself, the Earth alone
// both ways, and the run's own geocentric place beside it.

#include <benchmark/benchmark.h>

#include "astro/calendario.h"
#include "astro/geocentrico.h"
#include "astro/sol.h"
#include "cielo/lugar_cometa.h"

using namespace cielo;

namespace {

// 2024 October 12.0, a date of the comet below.
constexpr double dia_juliano = 2460595.5;

// A new instant every call, cycling over 1024 steps of 0.001 day.
double paso(unsigned& i) { return (i++ & 1023u) * 1e-3; }

// C/2023 A3 (Tsuchinshan-ATLAS), e = 1.000154, two weeks after perihelion.
astro::elementos_cometa tsuchinshan() {
  astro::elementos_cometa el;
  el.peri = 308.5388;
  el.nodo = 21.6082;
  el.inclina = 139.1085f;
  el.campo_e = 1.000154;
  el.campo_q = 0.391577;
  el.dia_juliano_perihelio = astro::fecha_a_juliana(2024, 9, 27.7603);
  return el;
}

void bm_lugar_con_tabla(benchmark::State& estado) {
  const elementos_conica c = conica_de(tsuchinshan());
  const tabla_tierra t = tabular_tierra(dia_juliano - 1, dia_juliano + 3);
  unsigned i = 0;
  for (auto _ : estado) {
    const double jd = dia_juliano + paso(i);
    benchmark::DoNotOptimize(lugar_del_cometa(c, jd, tierra_en(&t, jd)));
  }
}
BENCHMARK(bm_lugar_con_tabla);

void bm_lugar_con_epv00(benchmark::State& estado) {
  const elementos_conica c = conica_de(tsuchinshan());
  unsigned i = 0;
  for (auto _ : estado) {
    const double jd = dia_juliano + paso(i);
    benchmark::DoNotOptimize(lugar_del_cometa(c, jd, movimiento_de_la_tierra(jd)));
  }
}
BENCHMARK(bm_lugar_con_epv00);

void bm_tierra_de_tabla(benchmark::State& estado) {
  const tabla_tierra t = tabular_tierra(dia_juliano - 1, dia_juliano + 3);
  unsigned i = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(tierra_en(&t, dia_juliano + paso(i)));
}
BENCHMARK(bm_tierra_de_tabla);

void bm_tierra_epv00(benchmark::State& estado) {
  unsigned i = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(movimiento_de_la_tierra(dia_juliano + paso(i)));
}
BENCHMARK(bm_tierra_epv00);

// The run's chain, as the companions took it before: the Sun of the date,
// one light-time pass.
void bm_lugar_de_la_corrida(benchmark::State& estado) {
  const astro::elementos_cometa el = tsuchinshan();
  unsigned i = 0;
  for (auto _ : estado) {
    const double jd = dia_juliano + paso(i);
    benchmark::DoNotOptimize(astro::lugar_geocentrico(jd, el, astro::coordenadas_del_sol(jd)));
  }
}
BENCHMARK(bm_lugar_de_la_corrida);

}  // namespace
