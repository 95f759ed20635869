// The table line written field by field against the template's layout of
// the same values (itself checked against the worked examples): the same
// bytes, and the plain mark `linea_llana` gives, for the values a run writes
// and for the ones where a shortcut could slip: a rounding at half a unit of
// a field's last decimal and the doubles beside it, the carry into a new
// integer digit and out of the field, negative values and those that round
// to zero, zero of either sign, and values too wide or not numbers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "catalogo/empaquetado.h"
#include "sesion/consola.h"
#include "sesion/errores.h"
#include "sesion/plantilla.h"

using namespace catalogo;

namespace {

// The decimals of each field of the table line, in order.
constexpr std::array<int, 8> decimales = {4, 4, 3, 3, 3, 1, 1, 1};

// The same bytes by both routes; where the template stops the program (a
// value that is not a number), the line stops it too.
void comparar(const std::array<double, 8>& valores) {
  std::string directa, plantilla;
  try {
    sesion::formato_con_plantilla(plantilla_efemeride, valores, plantilla);
  } catch (const sesion::error_de_ejecucion&) {
    EXPECT_THROW(texto_linea_tabla(valores, directa), sesion::error_de_ejecucion);
    return;
  }
  const bool llana = texto_linea_tabla(valores, directa);
  ASSERT_EQ(directa, plantilla) << valores[0] << " " << valores[1] << " " << valores[2] << " "
                                << valores[3] << " " << valores[4] << " " << valores[5] << " "
                                << valores[6] << " " << valores[7];
  ASSERT_EQ(llana, sesion::linea_llana(plantilla)) << plantilla;
}

// A line of ordinary values with `v` in field `k`.
std::array<double, 8> con_valor(std::size_t k, double v) {
  std::array<double, 8> l = {2027.0315, 19.4052, -12.305, 1.234, 0.987, 120.5, 33.3, 12.25};
  l[k] = v;
  return l;
}

TEST(LineaDirecta, ValoresDeUnaCorrida) {
  std::mt19937_64 azar(40);
  std::uniform_real_distribution<double> u(0, 1);
  for (int n = 0; n < 200000; ++n) {
    const double dia = 1 + std::floor(u(azar) * 31) + (n % 3 == 0 ? u(azar) : 0);
    const std::array<double, 8> l = {
        std::floor(u(azar) * 12 + 1) / 100 + 2027 + dia / 10000,
        std::floor(u(azar) * 240000) / 10000,
        std::floor((u(azar) * 180 - 90) * 1000) / 1000,
        std::floor(u(azar) * std::pow(10, u(azar) * 4 - 1) * 1000) / 1000,
        std::floor(u(azar) * std::pow(10, u(azar) * 4 - 1) * 1000) / 1000,
        std::floor(u(azar) * 1800) / 10,
        std::floor(u(azar) * 1800) / 10,
        u(azar) * 40 - 5,
    };
    comparar(l);
  }
}

TEST(LineaDirecta, MediaUnidadYSusVecinos) {
  // n + 1/2 units of each field's last decimal, and the doubles beside it.
  const double enteros[] = {0, 1, 9, 99, 999, 9999, 10000, 12345, 99999, 999999, 9999999};
  for (std::size_t k = 0; k < decimales.size(); ++k) {
    const double escala = std::pow(10.0, decimales[k]);
    for (double n : enteros) {
      for (double signo : {1.0, -1.0}) {
        double v = signo * (n + 0.5) / escala;
        for (int paso = 0; paso < 8; ++paso) v = std::nextafter(v, 0.0);
        for (int paso = 0; paso < 16; ++paso, v = std::nextafter(v, signo * 1e300))
          comparar(con_valor(k, v));
        comparar(con_valor(k, signo * (n + 0.4999) / escala));
        comparar(con_valor(k, signo * (n + 0.5001) / escala));
        comparar(con_valor(k, signo * n / escala));
      }
    }
  }
}

TEST(LineaDirecta, AnchosCerosYLoQueNoEsNumero) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> valores = {
      0.0,     -0.0,     1e-9,
      -1e-9,   0.00004,  -0.00004,
      0.00006, -0.00006, 0.04,
      -0.04,   0.06,     -0.06,
      9.99995, 99.9999,  99.99995,
      999.9,   999.95,   999.9999,
      1000,    -99.99,   -999.9,
      -1000,   9999.9,   10000,
      12345.6, 1e7,      1e9,
      1e15,    1e20,     -1e20,
      inf,     -inf,     std::numeric_limits<double>::quiet_NaN(),
      123.45,  -123.45,  0.5,
      -0.5,    5e-5,     -5e-5,
      0.05,    -0.05,
  };
  for (std::size_t k = 0; k < decimales.size(); ++k)
    for (double v : valores) comparar(con_valor(k, v));
}

}  // namespace
