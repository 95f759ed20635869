// Cost of importar_mpc --osculacion: the whole bundled list (1008 comets,
// epoch 2026 January 3) re-osculated a year later, 2027 January 3, on one
// thread and on every core; the planets' table of that year; one derivative
// of the motion with the table and with eraPlan94 called for each planet.
//
// And what the model leaves out, measured on the two lists of 2024 (January
// 4 carried to September 7, tests/mpc/listas/): how far each comet's place
// moves when the integration adds the Sun's relativity, the three largest
// asteroids or a hundredth of the step tolerance, and how many comets then
// fall within 1" of the September list (bm_lo_que_queda_fuera: one pass, its
// figures as counters).
//
//   cmake -S . -B build-bench -DEFEMERIDES_BENCH=ON
//   cmake --build build-bench -j4 --target bench_osculacion && build-bench/bench_osculacion
#include <benchmark/benchmark.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "cielo/astrometrico.h"
#include "cielo/esfera.h"
#include "cielo/propagacion.h"
#include "mpc/lista.h"
#include "mpc/osculacion.h"

using namespace astro;
using namespace cielo;
using namespace mpc;

namespace {

// The comets of a list of the source tree.
std::vector<cometa_mpc> lista_de(const std::string& ruta) {
  std::ifstream f(EFEMERIDES_FUENTES + ("/" + ruta), std::ios::binary);
  std::vector<cometa_mpc> c;
  destino_lista d{[&](cometa_mpc&& m) { c.push_back(std::move(m)); },
                  [](std::size_t, const std::string&) {}, [](std::size_t, const std::string&) {}};
  recuento_lista r;
  leer_lista_mpc(f, d, r);
  return c;
}

// state.range(0): the threads (EFEMERIDES_HILOS), 0 every core.
void bm_lista_un_año(benchmark::State& estado) {
  const std::vector<cometa_mpc> lista = lista_de("datos/CometEls.txt");
  if (estado.range(0) > 0)
    setenv("EFEMERIDES_HILOS", std::to_string(estado.range(0)).c_str(), 1);
  else
    unsetenv("EFEMERIDES_HILOS");
  const dia_osculacion dia = dia_osculacion_de({2027, 1, 3});
  for (auto _ : estado) {
    std::vector<cometa_mpc> cometas = lista;
    reoscular(cometas, dia);
    benchmark::DoNotOptimize(cometas.data());
  }
  estado.counters["cometas"] = double(lista.size());
  unsetenv("EFEMERIDES_HILOS");
}
BENCHMARK(bm_lista_un_año)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void bm_tabla_un_año(benchmark::State& estado) {
  for (auto _ : estado)
    benchmark::DoNotOptimize(cielo::tabular_planetas(2461043.5, 2461408.5).nodos[0].data());
}
BENCHMARK(bm_tabla_un_año)->Unit(benchmark::kMillisecond);

void bm_derivada_con_tabla(benchmark::State& estado) {
  const cielo::tabla_planetas t = cielo::tabular_planetas(2461043.5, 2461408.5);
  double jd = 2461100.25;
  for (auto _ : estado) {
    std::array<vector3, cielo::numero_planetas> p;
    cielo::planetas_interpolados(t, jd, p);
    benchmark::DoNotOptimize(cielo::aceleracion({1.1, 0.3, 0.2}, p));
    jd += 1e-3;
  }
}
BENCHMARK(bm_derivada_con_tabla);

void bm_derivada_con_plan94(benchmark::State& estado) {
  double jd = 2461100.25;
  for (auto _ : estado) {
    std::array<vector3, cielo::numero_planetas> p;
    for (int n = 0; n < cielo::numero_planetas; ++n) p[n] = cielo::planeta_directo(n, jd).r;
    benchmark::DoNotOptimize(cielo::aceleracion({1.1, 0.3, 0.2}, p));
    jd += 1e-3;
  }
}
BENCHMARK(bm_derivada_con_plan94);

// The Sun's relativity for a massless body (the Schwarzschild term of the
// heliocentric equations of motion): mu / (c^2 r^3) [(4 mu / r - v^2) r + 4
// (r.v) v].
vector3 relatividad(double, const cielo::estado& s) {
  constexpr double c = ERFA_CMPS * ERFA_DAYSEC / ERFA_DAU;  // AU/day
  const double mu = cielo::mu_sol();
  const double r = std::sqrt(escalar(s.r, s.r));
  const double v2 = escalar(s.v, s.v), rv = escalar(s.r, s.v);
  const double f = mu / (c * c * r * r * r), fr = f * (4 * mu / r - v2), fv = f * 4 * rv;
  return {fr * s.r.x + fv * s.v.x, fr * s.r.y + fv * s.v.y, fr * s.r.z + fv * s.v.z};
}

// Ceres, Pallas and Vesta on rough two-body orbits (ecliptic J2000, their
// phases good to a few degrees: enough to measure the size of their pull,
// not to model it), with GM 62.63, 14.3 and 17.29 km^3/s^2 (Dawn, Konopliv
// et al.) as fractions of the Sun's 1.32712440018e11.
struct asteroide {
  cielo::elementos_conica c;
  double masa;
};
const asteroide asteroides[] = {
    {{2.5587, 0.0760, 10.594, 80.306, 73.598, 2459830.0}, 62.63 / 1.32712440018e11},
    {{2.1317, 0.2303, 34.84, 172.92, 310.87, 2459330.0}, 14.3 / 1.32712440018e11},
    {{2.1524, 0.0886, 7.14, 103.81, 151.20, 2459920.0}, 17.29 / 1.32712440018e11},
};

vector3 de_asteroides(double t, const cielo::estado& s) {
  vector3 a{};
  for (const asteroide& x : asteroides) {
    const vector3 p = cielo::estado_de_elementos(x.c, t, cielo::mu_sol()).r;
    const vector3 d = p - s.r;
    const double d3 = std::pow(escalar(d, d), 1.5), p3 = std::pow(escalar(p, p), 1.5);
    const double mu = cielo::mu_sol() * x.masa;
    a = {a.x + mu * (d.x / d3 - p.x / p3), a.y + mu * (d.y / d3 - p.y / p3),
         a.z + mu * (d.z / d3 - p.z / p3)};
  }
  return a;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void bm_lo_que_queda_fuera(benchmark::State& estado) {
  std::vector<cometa_mpc> viejos = lista_de("tests/mpc/listas/CometEls-2024-01-04.txt");
  std::map<std::string, cometa_mpc> nuevos;
  for (cometa_mpc& c : lista_de("tests/mpc/listas/CometEls-2024-09-07.txt"))
    if (c.epoca.texto == "20240907") nuevos[c.designacion] = c;
  std::erase_if(viejos, [&](const cometa_mpc& c) {
    return c.epoca.texto != "20240104" || !nuevos.count(c.designacion);
  });
  const double desde = fecha_a_juliana(2024, 1, 4), hasta = fecha_a_juliana(2024, 9, 7);
  const cielo::tabla_planetas tabla = cielo::tabular_planetas(desde, hasta);
  const std::map<std::string, cielo::modelo_fuerzas> modelos = {
      {"planetas", {}},
      {"tolerancia_1e-14", {1e-14, {}}},
      {"relatividad", {cielo::tolerancia_integracion, relatividad}},
      {"asteroides", {cielo::tolerancia_integracion, de_asteroides}},
  };
  for (auto _ : estado) {
    std::map<std::string, std::vector<vector3>> lugares;
    std::map<std::string, int> bajo_1;
    for (const auto& [nombre, modelo] : modelos) {
      for (const cometa_mpc& c : viejos) {
        const cielo::propagacion p =
            cielo::propagar(conica_de_cometa(c), desde, {hasta}, tabla, modelo);
        const vector3 l = p.fin == cielo::fin_propagacion::hecha
                              ? cielo::lugar_astrometrico(p.elementos[0], hasta).direccion
                              : vector3{0, 0, 1};
        lugares[nombre].push_back(l);
        const auto ref =
            cielo::lugar_astrometrico(conica_de_cometa(nuevos.at(c.designacion)), hasta);
        bajo_1[nombre] += separacion_grados(l, ref.direccion) * 3600 <= 1;
      }
    }
    for (const auto& [nombre, l] : lugares) {
      std::vector<double> d;
      for (std::size_t k = 0; k < l.size(); ++k)
        d.push_back(separacion_grados(l[k], lugares["planetas"][k]) * 3600);
      estado.counters[nombre + "_mediana_seg"] = mediana(d);
      estado.counters[nombre + "_peor_seg"] = *std::max_element(d.begin(), d.end());
      estado.counters[nombre + "_bajo_1seg"] = bajo_1[nombre];
    }
  }
  estado.counters["cometas"] = double(viejos.size());
}
BENCHMARK(bm_lo_que_queda_fuera)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
