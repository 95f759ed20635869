// The whole-number route of the field layout against the general layout of
// the digit string (itself checked against the worked examples and, through
// the 16 digits, against the exact table): the same bytes for every value.
// Each family aims at a place where a whole-number shortcut could slip: the
// rounding at the field's last decimal (values whose 16 digits end in a 5
// there, and the doubles beside them), the carry into a new integer digit
// and into the "%" form, negative values that round to zero, the hand-over
// to the general route at the edges of its range, and any double at all.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "catalogo/empaquetado.h"
#include "comun/apoyo.h"
#include "sesion/errores.h"
#include "sesion/plantilla.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace {

constexpr int escala_de_muestras = apoyo::con_sanitizador ? 10 : 1;

// The fields of the table line and other shapes: no integer position, no
// point, a point without decimals, wide fields, 16 decimals (the most the
// whole-number route takes) and 17.
const char* const campos[] = {
    "####.####",
    "##.####",
    "+##.###",
    "###.###",
    "###.#",
    "##.#",
    ".##",
    "+.##",
    "###",
    "##.",
    "#",
    "+#",
    "################.####",
    "+##########.######",
    "#.################",
    "#.#################",
};

campo_numerico campo_de(const char* texto) {
  std::size_t posicion = 0;
  return leer_campo_numerico(texto, posicion);
}

// The double nearest to the decimal `mantisa` times 10 to `exponente`.
double decimal(long long mantisa, int exponente) {
  char texto[48];
  std::snprintf(texto, sizeof texto, "%llde%d", mantisa, exponente);
  return std::strtod(texto, nullptr);
}

// The double `pasos` units in the last place from `v`.
double vecino(double v, int pasos) {
  auto bits = std::bit_cast<std::int64_t>(v);
  return std::bit_cast<double>(bits + (v < 0 ? -pasos : pasos));
}

// Counts the values whose texts differ between the two routes, reporting the
// first few.
struct comparador {
  campo_numerico campo;
  const char* nombre;
  int distintos = 0;
  void operator()(double v) {
    for (double x : {v, -v}) {
      std::string rapido = texto_de_campo(campo, x);
      std::string general = texto_de_campo_general(campo, x);
      if (rapido != general && ++distintos <= 5)
        ADD_FAILURE() << nombre << " " << std::hexfloat << x << ": \"" << rapido << "\" against \""
                      << general << "\"";
    }
  }
};

// Values around the field's rounding place: k + 1/2 units of the last
// decimal, written as a decimal (its 16 digits end in that 5 when it has at
// most 16 digits) and the doubles next to it, and whole units.
TEST(CampoRapido, JuntoALaMitadDeLaUltimaCifra) {
  std::mt19937_64 azar(1003);
  for (const char* texto : campos) {
    comparador comparar{campo_de(texto), texto};
    int d = static_cast<int>(comparar.campo.decimales);
    int enteras = static_cast<int>(comparar.campo.posiciones_enteras);
    int cifras = std::min(enteras + d + 1, 17);  // digits of the field and one over
    auto tope = static_cast<long long>(std::pow(10.0, cifras - 1));
    std::uniform_int_distribution<long long> unidades(0, tope);
    for (int i = 0; i < 1500 / escala_de_muestras; ++i) {
      long long k = unidades(azar) >> (i % 40);  // every magnitude, down to 0
      double mitad = decimal(10 * k + 5, -d - 1);
      for (int pasos = -2; pasos <= 2; ++pasos) comparar(vecino(mitad, pasos));
      comparar(decimal(k, -d));
    }
    EXPECT_EQ(comparar.distintos, 0) << texto;
  }
}

// Rounding that carries into a new integer digit: 9.95, 99.95, 999.9995 and
// their neighbours, for every number of nines, through the "%" forms.
TEST(CampoRapido, AcarreoHaciaUnaCifraNueva) {
  for (const char* texto : campos) {
    comparador comparar{campo_de(texto), texto};
    int d = static_cast<int>(comparar.campo.decimales);
    for (int n = 0; n <= 17; ++n) {
      // n nines before the point, d nines after it, then a 5.
      long long mantisa = 0;
      int cifras = n + d + 1;
      if (cifras > 17) break;
      for (int k = 0; k < cifras - 1; ++k) mantisa = 10 * mantisa + 9;
      double casi = decimal(10 * mantisa + 5, -d - 1);
      for (int pasos = -3; pasos <= 3; ++pasos) comparar(vecino(casi, pasos));
      double potencia = decimal(1, n);
      for (int pasos = -3; pasos <= 3; ++pasos) comparar(vecino(potencia, pasos));
    }
    EXPECT_EQ(comparar.distintos, 0) << texto;
  }
}

// Small values of either sign, down to those that round to zero and those
// whose digits the whole-number route leaves (below about 1e-7), and the
// values that need no digits: zero, negative zero, subnormals, the extremes.
TEST(CampoRapido, CercaDeCeroYExtremos) {
  std::mt19937_64 azar(365);
  std::uniform_real_distribution<double> fraccion(1, 10);
  for (const char* texto : campos) {
    comparador comparar{campo_de(texto), texto};
    for (int potencia = -20; potencia <= 2; ++potencia)
      for (int i = 0; i < 60 / escala_de_muestras + 2; ++i)
        comparar(fraccion(azar) * std::pow(10.0, potencia));
    for (double v :
         {0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1e-300, 1e-7, 1.0000001e-7, 9.999999e-8, 0.5,
          1.0, std::numeric_limits<double>::max(), 0x1p53, 0x1p64, 0x1p128, 0x1.fffffffffffffp127})
      comparar(v);
    EXPECT_EQ(comparar.distintos, 0) << texto;
  }
}

// Uniform values in and just beyond each field's range, and random bit
// patterns of every magnitude from 2^-40 to 2^140.
TEST(CampoRapido, ValoresAlAzar) {
  std::mt19937_64 azar(58);
  std::uniform_int_distribution<int> potencia(-40, 140);
  for (const char* texto : campos) {
    comparador comparar{campo_de(texto), texto};
    double alcance = std::pow(10.0, comparar.campo.posiciones_enteras + 1);
    std::uniform_real_distribution<double> en_el_campo(-alcance, alcance);
    for (int i = 0; i < 3000 / escala_de_muestras; ++i) {
      comparar(en_el_campo(azar));
      std::uint64_t exponente = static_cast<std::uint64_t>(1023 + potencia(azar)) << 52;
      comparar(std::bit_cast<double>(exponente | (azar() & ((1ULL << 52) - 1))));
    }
    EXPECT_EQ(comparar.distintos, 0) << texto;
  }
}

// Values cut to the field's decimals as the table line cuts them, n / 10^d
// for whole n of every size up to 17 digits (past the 15 that the route of
// cut values takes), and the doubles beside them, which it must leave.
TEST(CampoRapido, ValoresCortadosALosDecimales) {
  std::mt19937_64 azar(2027);
  std::uniform_int_distribution<long long> unidades(0, 99999999999999999);
  for (const char* texto : campos) {
    comparador comparar{campo_de(texto), texto};
    const double escala = std::pow(10.0, comparar.campo.decimales);
    for (int i = 0; i < 20000 / escala_de_muestras; ++i) {
      long long n = unidades(azar) >> (i % 57);  // every magnitude, down to 0
      double cortado = static_cast<double>(n) / escala;
      comparar(cortado);
      comparar(std::floor(cortado * escala) / escala);
      if (n != 0)
        for (int pasos = -1; pasos <= 1; pasos += 2) comparar(vecino(cortado, pasos));
    }
    EXPECT_EQ(comparar.distintos, 0) << texto;
  }
}

// A value that is not finite stops with 6 "Overflow" by either route.
TEST(CampoRapido, ValorNoFinitoEsDesbordamiento) {
  campo_numerico campo = campo_de("##.#");
  for (double v : {INFINITY, -INFINITY, NAN}) {
    for (auto ruta : {texto_de_campo, texto_de_campo_general}) {
      try {
        ruta(campo, v);
        ADD_FAILURE() << v;
      } catch (const error_de_ejecucion& e) {
        EXPECT_EQ(e.codigo, 6) << v;
      }
    }
  }
}

// A line kept from call to call holds only the newest text.
TEST(CampoRapido, LineaReutilizadaSeReemplaza) {
  std::string linea =
      "texto anterior, m\u00e1s largo que la l\u00ednea nueva de la plantilla de la tabla";
  std::vector<double> valores = {2002.0315, 12.3456, -5.123, 1.234, 0.987, 45.6, 12.3, 9.8};
  formato_con_plantilla(plantilla_efemeride, valores, linea);
  EXPECT_EQ(linea, "2002.0315 12.3456  -5.123   1.234   0.987  45.6  12.3  9.8");
  valores[0] = 12345.6;
  formato_con_plantilla(plantilla_efemeride, valores, linea);
  EXPECT_EQ(linea, "%12345.6000 12.3456  -5.123   1.234   0.987  45.6  12.3  9.8");
}

}  // namespace
