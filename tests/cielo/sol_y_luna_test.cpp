// The Sun and the Moon of a night against PyEphem.
//
// The frozen fixture (referencia/sol_y_luna.csv) is written by
// referencia/referencia_sol_y_luna.py, which says how to regenerate it.
// Asked: every time within a minute. The Sun is the program's own (0.01
// degree), which at the slowest crossing of the cases (Helsinki in May,
// the Sun sinking 0.07 degree a minute) makes under 10 s; the Moon is
// ERFA's abridged ELP (10"), well within. Measured: 8 s at most. The
// phases are named alike on every case, the full Moon of 2027 January 22
// falling 2 minutes after the end of the day of January 21 at Madrid; at
// 78 N the Moon stays up the whole day of January 19 and down that of
// January 6.
#include "cielo/sol_y_luna.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/calendario.h"
#include "comun/referencia.h"

using namespace astro;
using namespace cielo;

namespace {

constexpr double minuto = 1.0 / 1440;  // day
constexpr double tolerancia = 1 * minuto;

using fila = apoyo::fila_csv;

double num(const fila& r, const std::string& c) { return apoyo::numero_de(r, c); }

// The reference's time (0 for none) against one of a night's.
void comparar(const fila& r, const std::string& columna, std::optional<double> calculado) {
  const double esperado = num(r, columna);
  if (esperado == 0) {
    EXPECT_FALSE(calculado) << r.at("caso") << " " << columna;
    return;
  }
  ASSERT_TRUE(calculado) << r.at("caso") << " " << columna;
  EXPECT_NEAR(*calculado, esperado, tolerancia) << r.at("caso") << " " << columna;
}

std::optional<double> inicio(const noche& n) {
  return n.clase == clase_de_noche::normal ? std::optional(n.inicio) : std::nullopt;
}
std::optional<double> fin(const noche& n) {
  return n.clase == clase_de_noche::normal ? std::optional(n.fin) : std::nullopt;
}

TEST(SolYLuna, ComoPyEphemDentroDeUnMinuto) {
  const auto filas = apoyo::leer_filas_csv(std::string(EFEMERIDES_FUENTES) +
                                           "/tests/cielo/referencia/sol_y_luna.csv");
  ASSERT_GE(filas.size(), 10u);
  for (const fila& r : filas) {
    const sitio s{num(r, "latitud"), num(r, "longitud"), num(r, "altura")};
    const sol_y_luna n =
        sol_y_luna_de(fecha_a_juliana(num(r, "año"), num(r, "mes"), num(r, "dia")), s);
    comparar(r, "ocaso", inicio(n.sol));
    comparar(r, "orto", fin(n.sol));
    comparar(r, "fin_astro", inicio(n.astronomica));
    comparar(r, "inicio_astro", fin(n.astronomica));
    comparar(r, "luna_salida", n.luna_salida);
    comparar(r, "luna_puesta", n.luna_puesta);
    EXPECT_EQ(nombre_de_fase(n.fase), r.at("fase")) << r.at("caso");
    EXPECT_EQ(n.luna_siempre_arriba, num(r, "luna_arriba") == 1) << r.at("caso");
  }
}

}  // namespace
