// The computation of a run alone, without reading field files or writing
// lines: for every comet of the field files in the current directory and
// every date of the series of bench/medir_corrida.sh (FECHAS daily dates from
// 2027 January 1.0, 365 when FECHAS is not set, plus the one more date that
// the run computes and drops),
// the Sun's place (once per date, as the run computes it), the geocentric place, the observing
// quantities, the filter (whole sky, magnitude limit 99) and the text of every listed table line.
//
// Run it from the folder that bench/medir_corrida.sh fills (it does so).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "astro/geocentrico.h"
#include "astro/sol.h"
#include "catalogo/campos.h"
#include "catalogo/empaquetado.h"
#include "catalogo/lectura_elementos.h"
#include "corrida/corrida.h"
#include "corrida/linea_tabla.h"
#include "sesion/archivos.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace corrida;

namespace {

constexpr double intervalo_dias = 1;

// The dates per comet: FECHAS, or 365.
double fechas_por_cometa() {
  const char* texto = std::getenv("FECHAS");
  return texto ? std::atof(texto) : 365;
}

struct catalogo_en_memoria {
  std::vector<elementos_cometa> cometas;
  double fecha_inicial = 0;
};

// The elements as the run reads them, once, outside the timing.
catalogo_en_memoria cargar() {
  catalogo_en_memoria c;
  c.fecha_inicial = fecha_a_juliana(2027, 1, 1);
  if (!std::filesystem::exists(archivo_nombre)) return c;
  double n = valores_de_texto(archivo_nombre);  // one comet per value
  campos_leidos leidos;
  for (double k = 1; k <= n; k = k + 1) {
    elementos_cometa el;
    fecha_calendario f;
    leer_elementos(k, el, f, leidos);
    c.cometas.push_back(el);
  }
  return c;
}

const catalogo_en_memoria& catalogo() {
  static const catalogo_en_memoria c = cargar();
  return c;
}

// One computed date: what calcular_fecha computes, without the writing, the
// Sun's place taken from the run's dates. Returns the length of the listed
// line, or 0.
std::size_t una_fecha(double t, const cometa_preparado& el, const parametros_corrida& p,
                      bool se_lista, const lugar_sol& sol) {
  posicion_geocentrica lugar = lugar_geocentrico(t, el, sol);
  observacion obs =
      cantidades_observacion(sol.radio_vector, lugar.delta, lugar.r, el.elementos->magnitud);
  const lugar_gm gm = empaquetar_lugar(lugar);
  if (!se_lista || !pasa_filtro(obs, gm, p)) return 0;
  thread_local std::string linea;  // kept from line to line, as the run keeps it
  benchmark::DoNotOptimize(texto_linea_tabla(valores_de_tabla(lugar.fecha, lugar, gm, obs), linea));
  return linea.size();
}

void BM_calculo_de_la_corrida(benchmark::State& state) {
  const catalogo_en_memoria& c = catalogo();
  if (c.cometas.empty()) {
    state.SkipWithError("no field files here: run bench/medir_corrida.sh");
    return;
  }
  parametros_corrida p;
  p.limite_magnitud = 99;
  const double fechas_cometa = fechas_por_cometa();
  p.numero_efemerides = fechas_cometa;
  p.intervalo_dias = intervalo_dias;
  p.fecha_inicial = c.fecha_inicial;
  double fechas = 0;
  for (auto _ : state) {
    std::size_t bytes = 0;
    const fechas_de_corrida dias = fechas_de_la_corrida(p);  // once per run, as the run does
    for (const elementos_cometa& elementos : c.cometas) {
      const cometa_preparado el = preparar_cometa(elementos);
      double t = c.fecha_inicial;
      for (double k = 1; k <= fechas_cometa + 1; k = k + 1) {
        const lugar_sol sol = sol_de_la_fecha(dias, k - 1, t);
        bytes += una_fecha(t, el, p, k <= fechas_cometa, sol);
        t = t + intervalo_dias;
      }
    }
    benchmark::DoNotOptimize(bytes);
    fechas += static_cast<double>(c.cometas.size()) * fechas_cometa;
  }
  state.counters["fechas_por_segundo"] = benchmark::Counter(fechas, benchmark::Counter::kIsRate);
  state.counters["cometas"] = static_cast<double>(c.cometas.size());
}
BENCHMARK(BM_calculo_de_la_corrida)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
