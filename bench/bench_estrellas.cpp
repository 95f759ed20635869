// The finder charts' stars: opening the star file (its header and index
// checked), the stars of a 3-degree field read from it (the chart's cells,
// their CRCs checked, each star moved to the date), and whole hour charts of
// 2 and 20 degrees, stars and all.
#include <benchmark/benchmark.h>

#include <string>

#include "dibujo/archivo_estrellas.h"
#include "dibujo/carta.h"

using namespace dibujo;

namespace {

const std::string ruta = std::string(EFEMERIDES_FUENTES) + "/" + archivo_de_estrellas;
constexpr double dia_juliano = 2461432.25;  // 2027-01-26 18 h

void AbrirEstrellas(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(abrir_estrellas(ruta));
}
BENCHMARK(AbrirEstrellas)->Unit(benchmark::kMillisecond);

// About 2P/Encke on 2027-01-26 (far from the Milky Way) and in Scutum (its
// densest part), a cap of 2.6 degrees: the corners of a 3-degree chart.
void EstrellasDeCampo(benchmark::State& s) {
  const indice_estrellas x = abrir_estrellas(ruta);
  const double ar = s.range(0) ? 280.0 : 332.6, dec = s.range(0) ? -6.0 : -3.0;
  std::size_t n = 0;
  for (auto _ : s) {
    const auto v = estrellas_en_casquete(x, ar, dec, 2.6, 11, anos_desde_j2000(dia_juliano));
    n = v.size();
    benchmark::DoNotOptimize(v.data());
  }
  s.counters["estrellas"] = double(n);
}
BENCHMARK(EstrellasDeCampo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CartaDeHora(benchmark::State& s) {
  camino_carta c;
  c.nombre = "2P/Encke";
  marca_carta m;
  m.fecha = {2027, 1, 26, dia_juliano};
  m.ar_horas = 22.173052, m.dec_grados = -2.988445, m.magnitud = 7.5, m.hora = "19:00";
  c.marcas = {m};
  opciones_carta o;
  o.identificador = "1";
  o.elegida = 0;
  o.campo_grados = double(s.range(0));
  for (auto _ : s) {
    std::string t;
    agregar_carta(t, c, o);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(CartaDeHora)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
