// Cost of importar_mpc --osculacion: the whole bundled list (1008 comets,
// epoch 2026 January 3) re-osculated a year later, 2027 January 3, on one
// thread and on every core; the planets' table of that year; one derivative
// of the motion with the table and with eraPlan94 called for each planet.
//
//   cmake -S . -B build-bench -DEFEMERIDES_BENCH=ON
//   cmake --build build-bench -j4 --target bench_osculacion && build-bench/bench_osculacion
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "cielo/propagacion.h"
#include "mpc/lista.h"
#include "mpc/osculacion.h"

namespace {

std::vector<cometa_mpc> lista_propia() {
  std::ifstream f(EFEMERIDES_FUENTES "/datos/CometEls.txt", std::ios::binary);
  std::vector<cometa_mpc> c;
  destino_lista d{[&](cometa_mpc&& m) { c.push_back(std::move(m)); },
                  [](std::size_t, const std::string&) {}, [](std::size_t, const std::string&) {}};
  recuento_lista r;
  leer_lista_mpc(f, d, r);
  return c;
}

// state.range(0): the threads (EFEMERIDES_HILOS), 0 every core.
void bm_lista_un_año(benchmark::State& estado) {
  const std::vector<cometa_mpc> lista = lista_propia();
  if (estado.range(0) > 0)
    setenv("EFEMERIDES_HILOS", std::to_string(estado.range(0)).c_str(), 1);
  else
    unsetenv("EFEMERIDES_HILOS");
  const double fecha = fecha_a_juliana(2027, 1, 3);
  for (auto _ : estado) {
    std::vector<cometa_mpc> cometas = lista;
    reoscular(cometas, fecha, "20270103");
    benchmark::DoNotOptimize(cometas.data());
  }
  estado.counters["cometas"] = double(lista.size());
  unsetenv("EFEMERIDES_HILOS");
}
BENCHMARK(bm_lista_un_año)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void bm_tabla_un_año(benchmark::State& estado) {
  for (auto _ : estado)
    benchmark::DoNotOptimize(cielo::tabular_planetas(2461043.5, 2461408.5).nodos[0].data());
}
BENCHMARK(bm_tabla_un_año)->Unit(benchmark::kMillisecond);

void bm_derivada_con_tabla(benchmark::State& estado) {
  const cielo::tabla_planetas t = cielo::tabular_planetas(2461043.5, 2461408.5);
  double jd = 2461100.25;
  for (auto _ : estado) {
    std::array<cielo::vector3, cielo::numero_planetas> p;
    cielo::planetas_interpolados(t, jd, p);
    benchmark::DoNotOptimize(cielo::aceleracion({1.1, 0.3, 0.2}, p));
    jd += 1e-3;
  }
}
BENCHMARK(bm_derivada_con_tabla);

void bm_derivada_con_plan94(benchmark::State& estado) {
  double jd = 2461100.25;
  for (auto _ : estado) {
    std::array<cielo::vector3, cielo::numero_planetas> p;
    for (int n = 0; n < cielo::numero_planetas; ++n) p[n] = cielo::planeta_directo(n, jd).r;
    benchmark::DoNotOptimize(cielo::aceleracion({1.1, 0.3, 0.2}, p));
    jd += 1e-3;
  }
}
BENCHMARK(bm_derivada_con_plan94);

}  // namespace
