// Whether the run can place a comet over a span, decided from the span's two
// ends, against the run's solver asked at 0 h of every day of the span, for
// every comet of the bundled list and of the MPC's two later lists, over
// spans around the lists' dates, long spans and one-day spans.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "astro/orbita.h"
#include "mpc/lista.h"
#include "mpc/seleccion.h"
#include "sesion/errores.h"

using namespace astro;
using namespace mpc;

namespace {

std::vector<cometa_mpc> leer_lista(const std::string& ruta) {
  std::ifstream f(std::string(EFEMERIDES_FUENTES) + "/" + ruta, std::ios::binary);
  std::vector<cometa_mpc> cometas;
  destino_lista d{[&](cometa_mpc&& c) { cometas.push_back(std::move(c)); },
                  [](std::size_t, const std::string&) {}, [](std::size_t, const std::string&) {}};
  recuento_lista r;
  EXPECT_TRUE(leer_lista_mpc(f, d, r)) << ruta;
  return cometas;
}

// The solver at 0 h of every day from the day before `desde` to the day
// after `hasta`.
bool calculable_dia_a_dia(const cometa_mpc& c, const fecha_calendario& desde,
                          const fecha_calendario& hasta) {
  const double perihelio = fecha_a_juliana(c.año.valor, c.mes.valor, c.dia.valor);
  const orbita_preparada o = preparar_orbita(c.q.valor, excentricidad_de_calculo(c.e.valor));
  const double ultimo = fecha_a_juliana(hasta.año, hasta.mes, hasta.dia) + 1;
  try {
    for (double t = fecha_a_juliana(desde.año, desde.mes, desde.dia) - 1; t <= ultimo; t += 1)
      posicion_en_orbita(t - perihelio, o);
  } catch (const fuera_de_limite&) {
    return false;
  } catch (const sesion::error_de_ejecucion&) {
    return false;
  }
  return true;
}

// Every comet; where a sanitizer slows each step, every eighth and every
// near-parabola and hyperbola (e above 0.9), where the solver may fail.
#if defined(EFEMERIDES_PRUEBA_CORTA)
constexpr std::size_t cada = 8;
#else
constexpr std::size_t cada = 1;
#endif

TEST(CometaCalculable, LosExtremosDicenLoQueCadaDia) {
  const struct {
    fecha_calendario desde, hasta;
  } tramos[] = {
      {{2024, 1, 4}, {2025, 1, 4}},    {{2024, 9, 7}, {2025, 9, 7}}, {{2026, 1, 3}, {2027, 1, 3}},
      {{2027, 1, 1}, {2028, 1, 1}},    {{2017, 1, 1}, {2018, 1, 1}}, {{2019, 6, 1}, {2020, 6, 1}},
      {{2025, 10, 1}, {2025, 12, 15}}, {{2026, 3, 1}, {2026, 3, 1}}, {{2020, 1, 1}, {2030, 1, 1}},
  };
  int sin_calcular = 0;
  for (const char* lista : {"datos/CometEls.txt", "tests/mpc/listas/CometEls-2024-01-04.txt",
                            "tests/mpc/listas/CometEls-2024-09-07.txt"}) {
    const std::vector<cometa_mpc> cometas = leer_lista(lista);
    ASSERT_GT(cometas.size(), 900u) << lista;
    for (const auto& t : tramos)
      for (std::size_t k = 0; k < cometas.size(); ++k) {
        const cometa_mpc& c = cometas[k];
        if (k % cada != 0 && !(c.e.valor > 0.9)) continue;
        const bool esperado = calculable_dia_a_dia(c, t.desde, t.hasta);
        sin_calcular += esperado ? 0 : 1;
        ASSERT_EQ(cometa_calculable(c, t.desde, t.hasta), esperado)
            << lista << ": " << c.nombre << " " << t.desde.año << "-" << t.desde.mes;
      }
  }
  EXPECT_GT(sin_calcular, 50);  // the lists' hyperbolas and near-parabolas are tried
}

}  // namespace
