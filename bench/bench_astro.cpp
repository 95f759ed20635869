// Cost of the astronomy of one ephemeris date: the Sun's place, each method of
// the orbit solver, and the whole geocentric place with its light-time pass.

#include <benchmark/benchmark.h>

#include "astro/calendario.h"
#include "astro/elementos.h"
#include "astro/geocentrico.h"
#include "astro/orbita.h"
#include "astro/sol.h"

using namespace astro;

namespace {

// 2024 October 12.0, a date of the comet below.
constexpr double dia_juliano = 2460595.5;

// A new time every call, as a run's date chain makes, cycling over 1024 steps
// of 0.001 day so that a long run stays on the same method of the solver.
double paso(unsigned& i) { return (i++ & 1023u) * 1e-3; }

void bm_coordenadas_del_sol(benchmark::State& estado) {
  unsigned i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(coordenadas_del_sol(dia_juliano + paso(i)));
  }
}
BENCHMARK(bm_coordenadas_del_sol);

// e = 0.5: the bisection of Kepler's equation (23 steps).
void bm_orbita_biseccion(benchmark::State& estado) {
  unsigned i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(posicion_en_orbita(30 + paso(i), 1.0, 0.5));
  }
}
BENCHMARK(bm_orbita_biseccion);

// e = 0.99 some days after perihelion: the near-parabolic series.
void bm_orbita_casi_parabolica(benchmark::State& estado) {
  unsigned i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(posicion_en_orbita(20 + paso(i), 0.5, 0.99));
  }
}
BENCHMARK(bm_orbita_casi_parabolica);

// The whole place for C/2023 A3 (Tsuchinshan-ATLAS), e = 1.000154.
void bm_lugar_geocentrico(benchmark::State& estado) {
  elementos_cometa el;
  el.nombre = "C/2023 A3 (Tsuchinshan-ATLAS)";
  el.peri = 308.5388;
  el.nodo = 21.6082;
  el.inclina = 139.1085f;
  el.campo_e = 1.000154;
  el.campo_q = 0.391577;
  el.dia_juliano_perihelio = fecha_a_juliana(2024, 9, 27.7603);
  const lugar_sol sol = coordenadas_del_sol(dia_juliano);
  unsigned i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(lugar_geocentrico(dia_juliano + paso(i), el, sol));
  }
}
BENCHMARK(bm_lugar_geocentrico);

}  // namespace
