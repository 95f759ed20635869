// The charts' fixed-point numbers: agregar_fijo and agregar_como_printf
// write by whole numbers where they can be sure of the rounding, and must
// give the standard library's fixed text (std::to_chars, the exact binary
// value rounded, "-0" without its sign; printf's "%.*f", with it) for every
// value: the pages' bytes depend on it.
#include "dibujo/texto.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace dibujo;

// g++ 12 at -O3 takes the small strings' copies below (an assignment, an
// insert at the front, "x" + std::string) for overlapping ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

// std::to_chars' text of `v` with `d` decimals, "-0.0" as "0.0".
std::string de_la_biblioteca(double v, int d) {
  char t[400];
  const auto r = std::to_chars(t, t + sizeof t, v, std::chars_format::fixed, d);
  std::string s(t, r.ptr);
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

// printf's "%.*f" text, the sign of a negative zero kept.
std::string de_printf(double v, int d) {
  char t[400];
  std::snprintf(t, sizeof t, "%.*f", d, v);
  return t;
}

void comparar(double v, int d) {
  std::string s = "x";
  agregar_fijo(s, v, d);
  ASSERT_EQ(s, "x" + de_la_biblioteca(v, d)) << v << " con " << d << " decimales";
  s = "x";
  agregar_como_printf(s, v, d);
  ASSERT_EQ(s, "x" + de_printf(v, d)) << v << " con " << d << " decimales, como printf";
}

TEST(NumeroFijo, ComoLaBibliotecaEnCadaValor) {
  std::mt19937_64 azar(20270105);
  std::uniform_real_distribution<double> exponente(-12, 17), mantisa(-1, 1);
  for (int i = 0; i < 200000; ++i)
    comparar(mantisa(azar) * std::pow(10.0, exponente(azar)), int(i % 10));
}

// The halves of the last decimal and the doubles beside them: the exact
// value of a double near a half decides, never its product by 10^d.
TEST(NumeroFijo, ComoLaBibliotecaJuntoALasMitades) {
  for (int d = 0; d <= 9; ++d)
    for (long long n : {0LL, 1LL, 2LL, 7LL, 12LL, 125LL, 999LL, 123456LL, 4503599627LL}) {
      const double mitad = (double(n) + 0.5) / std::pow(10.0, d);
      double v = mitad;
      for (int k = 0; k < 8; ++k) v = std::nextafter(v, 0.0);
      for (int k = 0; k < 17; ++k, v = std::nextafter(v, 1e300)) {
        comparar(v, d);
        comparar(-v, d);
      }
    }
  for (double v : {0.0, -0.0, 0.125, 0.375, 2.5, -2.5, 1e15 + 0.5, 0x1p52, 0x1p53 + 2, 1e20, -0.04,
                   0.05, 1e-300, 4503599627370495.5})
    for (int d = 0; d <= 9; ++d) comparar(v, d);
}

// agregar_decimal rounds the product by 10^d half away from zero, as
// std::llround does: the whole number written with its point put in.
TEST(NumeroFijo, DecimalComoLlround) {
  const auto esperado = [](double v, int d) {
    const long long n = std::llround(v * std::pow(10.0, d));
    std::string c = std::to_string(n < 0 ? -n : n);
    if (c.size() < std::size_t(d) + 1) c.insert(0, std::size_t(d) + 1 - c.size(), '0');
    if (d) c.insert(c.size() - std::size_t(d), ".");
    return (n < 0 ? "-" : "") + c;
  };
  std::mt19937_64 azar(5);
  std::uniform_real_distribution<double> exponente(-6, 14), mantisa(-1, 1);
  for (int i = 0; i < 100000; ++i) {
    const int d = i % 10;
    double v = mantisa(azar) * std::pow(10.0, exponente(azar) - d);
    if (i % 3 == 0) v = (std::round(v * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
    std::string s;
    agregar_decimal(s, v, d);
    ASSERT_EQ(s, esperado(v, d)) << v << " con " << d << " decimales";
  }
}

}  // namespace
