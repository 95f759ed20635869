// Cost of importar_mpc --magnitud-max: one comet over a year of days (366
// places, each with the Sun and the light-time pass), the whole of it for a
// comet never seen and the early stop for one seen on its first day.
#include <benchmark/benchmark.h>

#include <string>

#include "astro/calendario.h"
#include "mpc/lista.h"
#include "mpc/seleccion.h"

using namespace astro;
using namespace mpc;

namespace {

// clang-format off
const std::string hale_bopp =
    "    CJ95O010  1997 03 30.4304  0.912227  0.994925  130.4142  281.9511   89.6364  20260103  -2.0  4.0  C/1995 O1 (Hale-Bopp)                                    MPEC 2022-S20";
// clang-format on

void bm_visible_en_un_año(benchmark::State& estado) {
  const cometa_mpc c = leer_linea_mpc(hale_bopp).cometa;
  const fecha_calendario desde{2027, 1, 1}, hasta{2027, 12, 31};
  const double limite = double(estado.range(0));  // 10: never seen (the whole year); 30: day one
  for (auto _ : estado) benchmark::DoNotOptimize(visible_en_periodo(c, desde, hasta, limite));
}
BENCHMARK(bm_visible_en_un_año)->Arg(10)->Arg(30);

}  // namespace
