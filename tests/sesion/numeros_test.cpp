// The 16-digit decimal form of doubles and the free-format number text.
//
// Expected digit strings were worked out from the exact decimal expansion of
// each double (Python's decimal.Decimal(float) and struct round trips to
// single), then rounded half up by hand.
#include "sesion/numeros.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "comun/apoyo.h"
#include "sesion/errores.h"

using namespace sesion;

namespace {

struct caso_cifras {
  double valor;
  const char* cifras;
  int exponente;
  bool negativo;
};

// Each case names the trait of the exact expansion that it exercises.
const caso_cifras casos_cifras[] = {
    {0.0, "0", 0, false},
    {-0.0, "0", 0, false},  // zero is never negative
    {0.5, "5", -1, false},
    {-2.5, "25", -1, true},
    {100.0, "1", 2, false},
    {1.0 / 3.0, "3333333333333333", -16, false},
    // 12.3499999999999996447…: the 17th digit 9 carries into the 16th.
    {12.35, "1235", -2, false},
    // 1234567890123456.5 is exact: a tie at the 16th digit rounds up.
    {1234567890123456.5, "1234567890123457", 0, false},
    // 0.0680000000000000048…: rounded to 17 digits it shows a 5, the exact
    // 17th digit is 4, so the 16 digits round down.
    {0.068, "68", -3, false},
    // 0.0719999999999999945…: the same trap, a visible difference.
    {0.072, "7199999999999999", -17, false},
    {-0.088, "8799999999999999", -17, true},
    // 1 - 2^-53 = 0.99999999999999988897…: 8 rounds the 16th digit up.
    {1.0 - 0x1p-53, "9999999999999999", -16, false},
    // 1e23 is held as 99999999999999991611392.
    {1e23, "9999999999999999", 7, false},
    {9007199254740992.0, "9007199254740992", 0, false},  // 2^53, exact
    // The smallest subnormal, 4.9406564584124654417…e-324.
    {0x1p-1074, "4940656458412465", -339, false},
    // The largest double, 1.7976931348623157081…e308.
    {-1.7976931348623157e308, "1797693134862316", 293, true},
};

TEST(Cifras16, DigitosExactosRedondeadosHaciaArriba) {
  for (const caso_cifras& c : casos_cifras) {
    cifras_en_linea l = cifras_16_en_linea(c.valor);
    EXPECT_EQ(std::string(l.cifras, static_cast<std::size_t>(l.cuantas)), c.cifras) << c.valor;
    EXPECT_EQ(l.exponente, c.exponente) << c.valor;
    EXPECT_EQ(l.negativo, c.negativo) << c.valor;
  }
}

// Authority file written by tests/sesion/datos/generar_cifras_16.py with exact
// decimal arithmetic: doubles whose 17-digit rounding shows a misleading 5,
// and random bit patterns over the whole range.
TEST(Cifras16, TablaDeReferenciaExacta) {
  std::ifstream archivo(EFEMERIDES_FUENTES "/tests/sesion/datos/cifras_16.txt");
  ASSERT_TRUE(archivo) << "missing authority file";
  std::string linea;
  int leidas = 0;
  while (std::getline(archivo, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream campos(linea);
    std::uint64_t bits;
    std::string cifras;
    int exponente, negativo;
    campos >> std::hex >> bits >> std::dec >> cifras >> exponente >> negativo;
    double v = std::bit_cast<double>(bits);
    cifras_en_linea d = cifras_16_en_linea(v);
    EXPECT_EQ(std::string(d.cifras, static_cast<std::size_t>(d.cuantas)), cifras) << linea;
    EXPECT_EQ(d.exponente, exponente) << linea;
    EXPECT_EQ(d.negativo, negativo != 0) << linea;
    // The general route, reference of the fast path below, meets the table too.
    cifras_en_linea x = cifras_16_exactas(v);
    EXPECT_EQ(std::string(x.cifras, static_cast<std::size_t>(x.cuantas)), cifras) << linea;
    EXPECT_EQ(x.exponente, exponente) << linea;
    EXPECT_EQ(x.negativo, negativo != 0) << linea;
    ++leidas;
  }
  EXPECT_GT(leidas, 0);
}

// The integer fast path of `cifras_16_en_linea` against the general route
// `cifras_16_exactas` (itself checked against the exact table above). Each
// family aims at a place where an integer shortcut could slip: the estimate
// of the first digit's power (powers of ten), the half-up decision (exact
// ties, the misleading 17th digit of short decimals), the carry to 10^16,
// and the edges of the 128-bit range where the fast path hands over.
constexpr int escala_de_muestras = apoyo::con_sanitizador ? 10 : 1;

// Counts the values whose fast digits differ from the reference, reporting
// the first few.
struct comparador {
  int distintos = 0;
  long comparados = 0;
  void operator()(double v) {
    ++comparados;
    cifras_en_linea r = cifras_16_en_linea(v);
    cifras_en_linea x = cifras_16_exactas(v);
    std::string_view dr(r.cifras, static_cast<std::size_t>(r.cuantas));
    std::string_view dx(x.cifras, static_cast<std::size_t>(x.cuantas));
    if (dr == dx && r.exponente == x.exponente && r.negativo == x.negativo) return;
    if (++distintos <= 10)
      ADD_FAILURE() << std::hexfloat << v << std::defaultfloat << " (" << v << "): " << dr << "e"
                    << r.exponente << " vs " << dx << "e" << x.exponente;
  }
};

double con_signo_alterno(double v, long k) { return k % 2 ? -v : v; }

TEST(Cifras16Rapidas, IgualesALaRutaGeneralEnLaTabla) {
  std::ifstream archivo(EFEMERIDES_FUENTES "/tests/sesion/datos/cifras_16.txt");
  ASSERT_TRUE(archivo) << "missing authority file";
  comparador comparar;
  std::string linea;
  while (std::getline(archivo, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::uint64_t bits;
    std::istringstream(linea) >> std::hex >> bits;
    comparar(std::bit_cast<double>(bits));
  }
  EXPECT_GT(comparar.comparados, 0);
  EXPECT_EQ(comparar.distintos, 0);
}

// Every double within 2000 ulps of each power of ten 1e-8 … 1e39, and the
// nearest double to each such power, on both sides.
TEST(Cifras16Rapidas, JuntoALasPotenciasDeDiez) {
  comparador comparar;
  const long alcance = 2000 / escala_de_muestras;
  for (int k = -8; k <= 39; ++k) {
    std::uint64_t centro = std::bit_cast<std::uint64_t>(std::pow(10.0, k));
    for (long d = -alcance; d <= alcance; ++d)
      comparar(con_signo_alterno(std::bit_cast<double>(centro + static_cast<std::uint64_t>(d)), d));
  }
  EXPECT_EQ(comparar.distintos, 0);
}

// Exact decimal ties at the 16th digit: q * 2^-j = (2D + 1) * 5 * 10^-j with
// D of 16 digits, held exactly because q < 2^53. Also the whole-number ties
// n + 0.5 and their neighbours, and the run of nines just below 10^16.
TEST(Cifras16Rapidas, EmpatesExactos) {
  comparador comparar;
  std::mt19937_64 azar(16);
  const int por_caso = 20000 / escala_de_muestras;
  for (int j = 2; j <= 23; ++j) {
    double cinco = std::pow(5.0, j - 1);  // exact: 5^22 < 2^53
    double menor = std::ceil(2e15 / cinco), mayor = std::min(2e16 / cinco, 0x1p53);
    std::uniform_real_distribution<double> repartir(menor, mayor);
    for (int i = 0; i < por_caso; ++i) {
      double q = std::floor(repartir(azar));
      if (std::fmod(q, 2.0) == 0) q += 1;  // odd, so that 2D + 1 is odd
      comparar(con_signo_alterno(std::ldexp(q, -j), i));
    }
  }
  std::uniform_int_distribution<std::uint64_t> entero(1'000'000'000'000'000, (1ULL << 52) - 1);
  for (int i = 0; i < 20 * por_caso; ++i) {
    double v = static_cast<double>(entero(azar)) + 0.5;
    comparar(v);
    comparar(std::nextafter(v, 0.0));
    comparar(std::nextafter(v, 1e300));
  }
  for (double v = 1e16; v > 9999999999999990.0;) comparar(v = std::nextafter(v, 0.0));
  EXPECT_EQ(comparar.distintos, 0);
}

// Short decimals like the dates, hours and angles of a table (2027.0301,
// 12.35): their nearest doubles lie just off a decimal tie and often show a
// misleading 5 at the 17th rounded digit.
TEST(Cifras16Rapidas, DecimalesCortos) {
  comparador comparar;
  std::mt19937_64 azar(2027);
  std::uniform_int_distribution<long> digitos(1, 999'999'999);
  const long muestras = 1'000'000 / escala_de_muestras;
  for (long i = 0; i < muestras; ++i) {
    int lugares = static_cast<int>(i % 14);
    comparar(con_signo_alterno(static_cast<double>(digitos(azar)) / std::pow(10.0, lugares), i));
  }
  EXPECT_EQ(comparar.distintos, 0);
}

// Random bit patterns with magnitudes 2^-30 … 2^135: the whole fast range
// and the hand-over on both sides of it (below about 1e-7, from 2^128 up).
TEST(Cifras16Rapidas, PatronesAlAzarEnElRangoRapido) {
  comparador comparar;
  std::mt19937_64 azar(1950);
  std::uniform_int_distribution<int> potencia(-30, 135);
  const long muestras = 1'000'000 / escala_de_muestras;
  for (long i = 0; i < muestras; ++i) {
    std::uint64_t campo = static_cast<std::uint64_t>(1023 + potencia(azar)) << 52;
    std::uint64_t fraccion = azar() & ((1ULL << 52) - 1);
    comparar(con_signo_alterno(std::bit_cast<double>(campo | fraccion), i));
  }
  EXPECT_EQ(comparar.distintos, 0);
}

TEST(Cifras16, ValorNoFinitoEsDesbordamiento) {
  for (double v : {INFINITY, -INFINITY, NAN}) {
    try {
      cifras_16_en_linea(v);
      ADD_FAILURE() << v;
    } catch (const error_de_ejecucion& e) {
      EXPECT_EQ(e.codigo, 6);
    }
  }
}

struct caso_texto {
  double valor;
  const char* simple;
  const char* doble;
};

const caso_texto casos_texto[] = {
    {0.0, " 0", " 0"},
    {-0.0, " 0", " 0"},
    {0.5, " .5", " .5"},
    {-0.5, "-.5", "-.5"},
    {100.0, " 100", " 100"},
    {1.0 / 3.0, " .3333333", " .3333333333333333"},
    {2451544.5, " 2451545", " 2451544.5"},
    {0.00000015, " 1.5E-07", " .00000015"},
    {1e16, " 1E+16", " 1D+16"},
    {1e-17, " 1E-17", " 1D-17"},
    {0.05, " .05", " .05"},
    {-0.05, "-.05", "-.05"},
    {12.5, " 12.5", " 12.5"},
    {-0.25, "-.25", "-.25"},
    {0.0001, " .0001", " .0001"},
    {12345678.0, " 1.234568E+07", " 12345678"},
    {1234567890123456.5, " 1.234568E+15", " 1234567890123457"},
    {0.1 + 0.2, " .3", " .3"},
    // Single 3.14159274101257324…: 7 digits 3141592|7.
    {3.14159265358979, " 3.141593", " 3.14159265358979"},
    // Single 0.0719999969005584716…: 7 digits 7199999|6 carry to .072.
    {0.072, " .072", " 7.199999999999999D-02"},  // p = -17 is past 16
    // Single 9.99999968e37: the carry runs through all 7 digits.
    {1e38, " 1E+38", " 1D+38"},
    // Fixed form up to m digits before the point, exponential past it.
    {1234567.0, " 1234567", " 1234567"},
    {9999999999999998.0, " 1E+16", " 9999999999999998"},
    {-123.456, "-123.456", "-123.456"},
    // |p| = m still fixed, one more is exponential.
    {0.0000001, " .0000001", " .0000001"},
    {1e-16, " 1E-16", " .0000000000000001"},
    {1.5e-16, " 1.5E-16", " 1.5D-16"},
    {1e100, nullptr, " 1D+100"},  // too large for single: see below
};

TEST(NumeroATexto, TablaDeFormas) {
  for (const caso_texto& c : casos_texto) {
    if (c.simple) {
      EXPECT_EQ(numero_a_texto(c.valor, precision::simple), c.simple) << c.valor;
    }
    EXPECT_EQ(numero_a_texto(c.valor, precision::doble), c.doble) << c.valor;
  }
}

TEST(NumeroATexto, ExponenteDeTresCifras) {
  EXPECT_EQ(numero_a_texto(-2.5e-200, precision::doble), "-2.5D-200");
  EXPECT_EQ(numero_a_texto(0x1p-1074, precision::doble), " 4.940656458412465D-324");
  EXPECT_EQ(numero_a_texto(1.7976931348623157e308, precision::doble), " 1.797693134862316D+308");
}

TEST(NumeroATexto, SimpleFueraDeRangoEsDesbordamiento) {
  try {
    numero_a_texto(1e39, precision::simple);
    ADD_FAILURE();
  } catch (const error_de_ejecucion& e) {
    EXPECT_EQ(e.codigo, 6);
  }
}

TEST(NumeroSinBlanco, SinLaPosicionDelSigno) {
  EXPECT_EQ(numero_sin_blanco(12.5, precision::doble), "12.5");
  EXPECT_EQ(numero_sin_blanco(-0.25, precision::doble), "-.25");
  EXPECT_EQ(numero_sin_blanco(-0.0, precision::doble), "0");
  EXPECT_EQ(numero_sin_blanco(1e16, precision::doble), "1D+16");
  EXPECT_EQ(numero_sin_blanco(2451544.5, precision::simple), "2451545");
}

}  // namespace
