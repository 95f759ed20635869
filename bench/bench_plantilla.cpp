// Cost of the number text and of one table line.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "catalogo/empaquetado.h"
#include "sesion/numeros.h"
#include "sesion/plantilla.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace {

// Values of a typical table line.
constexpr std::array<double, 8> linea = {2002.0315, 12.3456, -5.123, 1.234, 0.987, 45.6, 12.3, 9.8};

void cifras_de_una_linea(benchmark::State& estado) {
  for (auto _ : estado)
    for (double v : linea) benchmark::DoNotOptimize(cifras_16_en_linea(v));
}
BENCHMARK(cifras_de_una_linea);

// Doubles whose 17-digit rounding shows a 5: the slower path of forty digits.
void cifras_ambiguas(benchmark::State& estado) {
  constexpr std::array<double, 4> v = {0.068, 0.072, 0.088, 0.551};
  for (auto _ : estado)
    for (double x : v) benchmark::DoNotOptimize(cifras_16_en_linea(x));
}
BENCHMARK(cifras_ambiguas);

void texto_doble(benchmark::State& estado) {
  for (auto _ : estado)
    for (double v : linea) benchmark::DoNotOptimize(numero_a_texto(v, precision::doble));
}
BENCHMARK(texto_doble);

void linea_de_efemeride(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(formato_con_plantilla(plantilla_efemeride, linea));
}
BENCHMARK(linea_de_efemeride);

// The same line written into a string kept from line to line, as a run does.
void linea_en_texto_guardado(benchmark::State& estado) {
  std::string texto;
  for (auto _ : estado) {
    formato_con_plantilla(plantilla_efemeride, linea, texto);
    benchmark::DoNotOptimize(texto.data());
  }
}
BENCHMARK(linea_en_texto_guardado);

}  // namespace
