#include "sesion/numeros.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sesion/aritmetica.h"
#include "sesion/potencias.h"

namespace sesion {

namespace {

// Writes a positive finite `valor` in scientific form with `cuantas` significant
// digits, correctly rounded from the exact binary value, into `buf`.
// Returns the digits, contiguous (the point is overwritten), and sets
// `exponente` to the power of ten of the first digit.
//  1. `tam` must hold `cuantas` + 8 bytes (point, "e", sign, three digits).
const char* cifras_cientificas(double valor, int cuantas, char* buf, std::size_t tam,
                               int& exponente) {
  char* fin = std::to_chars(buf, buf + tam, valor, std::chars_format::scientific, cuantas - 1).ptr;
  const char* e = buf + cuantas + 1;  // "d.ddd…e±XX": the "e" follows the digits
  exponente = 0;
  std::from_chars(e + 2, fin, exponente);
  if (e[1] == '-') exponente = -exponente;
  buf[1] = buf[0];
  return buf + 1;
}

// The exact seventeenth significant digit of a positive finite `valor`
// (its decimal expansion cut, not rounded, after seventeen digits).
//  1. Forty rounded digits settle it unless digits 18 to 40 all show 0, which
//     a carry out of a run of nines can fake; then the whole exact expansion
//     (at most 767 significant digits for a double) is written.
char decimoseptima_exacta(double valor) {
  char buf[48];
  int exponente;
  const char* d = cifras_cientificas(valor, 40, buf, sizeof buf, exponente);
  bool ceros = true;
  for (int k = 17; k < 40; ++k) ceros = ceros && d[k] == '0';
  if (!ceros) return d[16];
  char entera[800];
  return cifras_cientificas(valor, 780, entera, sizeof entera, exponente)[16];
}

// Drops trailing zeros (keeping at least one digit), raising the exponent.
void quitar_ceros(cifras_en_linea& c) {
  while (c.cuantas > 1 && c.cifras[c.cuantas - 1] == '0') {
    --c.cuantas;
    ++c.exponente;
  }
}

// Rounds the digits half up to at most `cuantas` digits, with carry.
void redondear_cifras(cifras_en_linea& c, int cuantas) {
  if (c.cuantas <= cuantas) return;
  bool sube = c.cifras[cuantas] >= '5';
  c.exponente += c.cuantas - cuantas;
  c.cuantas = cuantas;
  if (sube && sumar_una_unidad(c.cifras, cuantas)) {
    c.cifras[0] = '1';
    c.cuantas = 1;
    c.exponente += cuantas;
  }
  quitar_ceros(c);
}

using entero_128 = unsigned __int128;

// 10^0 to 10^38, the powers of ten below 2^128.
constexpr const std::array<entero_128, 39>& potencias_128 = potencias_de_diez<entero_128, 39>;

constexpr std::uint64_t diez_a_15 = 1'000'000'000'000'000;
constexpr std::uint64_t diez_a_16 = 10 * diez_a_15;
constexpr std::uint64_t diez_a_17 = 10 * diez_a_16;

// "00" to "99": the two digits of each number below 100.
constexpr std::array<char, 200> pares_de_cifras = [] {
  std::array<char, 200> t{};
  for (int k = 0; k < 100; ++k) {
    t[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    t[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return t;
}();

// Writes `v` < 10^4 as four digits, leading zeros included.
void escribir_4(std::uint32_t v, char* d) {
  std::memcpy(d, &pares_de_cifras[2 * (v / 100)], 2);
  std::memcpy(d + 2, &pares_de_cifras[2 * (v % 100)], 2);
}

// Writes `v` < 10^16 as sixteen digits, leading zeros included.
void escribir_16(std::uint64_t v, char* d) {
  auto alto = static_cast<std::uint32_t>(v / 100'000'000);
  auto bajo = static_cast<std::uint32_t>(v % 100'000'000);
  escribir_4(alto / 10'000, d);
  escribir_4(alto % 10'000, d + 4);
  escribir_4(bajo / 10'000, d + 8);
  escribir_4(bajo % 10'000, d + 12);
}

// The 16 digits of a positive finite `magnitud`, written as digits, trailing
// zeros dropped. Returns false, leaving `c` alone, where `cifras_16_enteras`
// does.
bool cifras_por_enteros(double magnitud, cifras_en_linea& c) {
  std::uint64_t cifras;
  int exponente;
  if (!cifras_16_enteras(magnitud, cifras, exponente)) return false;
  escribir_16(cifras, c.cifras);
  c.cuantas = 16;
  c.exponente = exponente;
  quitar_ceros(c);
  return true;
}

// Writes the exponent of the exponential form at `q`: its sign and at least
// two digits. Returns the end of what it wrote.
char* escribir_exponente(char* q, int x) {
  *q++ = x < 0 ? '-' : '+';
  x = std::abs(x);
  if (x >= 100) *q++ = static_cast<char>('0' + x / 100);
  *q++ = static_cast<char>('0' + x / 10 % 10);
  *q++ = static_cast<char>('0' + x % 10);
  return q;
}

// Copies `n` bytes from `d` to `q`; returns the end of the copy.
char* copiar(char* q, const char* d, int n) {
  std::memcpy(q, d, static_cast<std::size_t>(n));
  return q + n;
}

// Writes `n` zeros at `q`; returns their end.
char* ceros(char* q, int n) {
  std::memset(q, '0', static_cast<std::size_t>(n));
  return q + n;
}

}  // namespace

// By exact integer arithmetic, for the values where it needs no more than
// 128 bits; the same digits as `cifras_16_exactas`.
//  1. `magnitud` = m * 2^e with 2^52 <= m < 2^53. With E the power of ten of
//     its first digit, the 16 digits are floor(magnitud * 10^(15 - E)) and
//     they round up when the exact remainder is at least one half.
//  2. For e < 0 the product m * 10^s is shifted right by -e; its remainder
//     is the low -e bits, at least one half when bit -e - 1 is set. It fits
//     in 128 bits for s <= 22: magnitudes from about 1e-7 up to 2^53.
//  3. For 0 <= e <= 75 the value is the integer m * 2^e < 2^128, divided by
//     10^(E - 15) with remainder. (No double here is an exact tie: the tie
//     5 (2D + 1) 10^(E - 16) has the odd part (2D + 1) 5^(E - 15) > 2^53.)
//  4. E is first taken as floor(p * log10 2) for magnitud in [2^p, 2^(p+1)),
//     which is E or E - 1 (exact for |p| <= 1100). When it is E - 1 the
//     quotient has 17 digits: the last one, exact, decides the rounding.
//     A quotient of any other length (never seen) goes to the general route.
//  5. Subnormals, infinity and NaN return false.
bool cifras_16_enteras(double magnitud, std::uint64_t& entero, int& exponente_16) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitud);
  int campo = static_cast<int>(bits >> 52);  // the sign bit is clear
  if (campo == 0) return false;
  std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  int e = campo - 1075;
  int estimado = ((e + 52) * 78913) >> 18;  // floor((e + 52) log10 2), shift is floor
  entero_128 cociente;
  bool mitad;
  if (e < 0) {
    int s = 15 - estimado;
    int k = -e;
    if (s < 0 || s > 22 || k > 127) return false;
    entero_128 n = entero_128{m} * potencias_128[static_cast<std::size_t>(s)];
    cociente = n >> k;
    mitad = ((n >> (k - 1)) & 1) != 0;
  } else {
    if (e > 75) return false;
    entero_128 n = entero_128{m} << e;
    entero_128 divisor = potencias_128[static_cast<std::size_t>(estimado - 15)];
    cociente = n / divisor;
    entero_128 resto = n - cociente * divisor;
    mitad = resto >= divisor - resto;
  }
  std::uint64_t cifras;
  bool sube;
  int exponente = estimado - 15;  // power of ten of the 16th digit
  if (cociente >= diez_a_16) {
    if (cociente >= diez_a_17) return false;
    auto diecisiete = static_cast<std::uint64_t>(cociente);  // 64-bit division from here
    cifras = diecisiete / 10;
    sube = diecisiete % 10 >= 5;
    ++exponente;
  } else {
    if (cociente < diez_a_15) return false;
    cifras = static_cast<std::uint64_t>(cociente);
    sube = mitad;
  }
  if (sube && ++cifras == diez_a_16) {
    cifras = diez_a_15;
    ++exponente;
  }
  entero = cifras;
  exponente_16 = exponente;
  return true;
}

cifras_en_linea cifras_16_exactas(double valor) {
  comprobar(valor);
  cifras_en_linea c;
  if (valor == 0) {
    c.cifras[0] = '0';
    c.cuantas = 1;
    return c;
  }
  c.negativo = valor < 0;
  double magnitud = std::fabs(valor);
  char buf[32];
  int exponente;
  const char* d = cifras_cientificas(magnitud, 17, buf, sizeof buf, exponente);
  // A rounded seventeenth digit of 5 may stand for an exact 4 followed by nines;
  // any other rounded digit leads to the same sixteen digits as the exact one.
  bool sube = d[16] == '5' ? decimoseptima_exacta(magnitud) >= '5' : d[16] > '5';
  std::memcpy(c.cifras, d, 16);
  c.cuantas = 16;
  c.exponente = exponente - 15;
  if (sube && sumar_una_unidad(c.cifras, 16)) {
    c.cifras[0] = '1';
    c.cuantas = 1;
    c.exponente = exponente + 1;
  }
  quitar_ceros(c);
  return c;
}

// The integer fast path first, the general route for what it leaves.
cifras_en_linea cifras_16_en_linea(double valor) {
  cifras_en_linea c;  // the one object returned, built in place
  if (valor != 0 && cifras_por_enteros(std::fabs(valor), c))
    c.negativo = valor < 0;
  else
    c = cifras_16_exactas(valor);
  return c;
}

std::string numero_sin_blanco(double valor, precision p) {
  std::string t = numero_a_texto(valor, p);
  if (t.starts_with(' ')) t.erase(0, 1);
  return t;
}

std::string numero_a_texto(double valor, precision p) {
  bool simple = p == precision::simple;
  cifras_en_linea c = cifras_16_en_linea(simple ? double(a_simple(valor)) : valor);
  int m = simple ? 7 : 16;
  if (simple) redondear_cifras(c, m);
  int n = c.cuantas, e = c.exponente;
  char buf[32];  // the longest form, "-d.ddddddddddddddD-ddd", has 23 characters
  char* q = buf;
  *q++ = c.negativo ? '-' : ' ';
  if (std::abs(e) <= m && n + e <= m) {
    if (n + e <= 0) {
      *q++ = '.';
      q = ceros(q, -(n + e));
      q = copiar(q, c.cifras, n);
    } else if (e >= 0) {
      q = copiar(q, c.cifras, n);
      q = ceros(q, e);
    } else {
      q = copiar(q, c.cifras, n + e);
      *q++ = '.';
      q = copiar(q, c.cifras + n + e, -e);
    }
  } else {
    *q++ = c.cifras[0];
    if (n > 1) {
      *q++ = '.';
      q = copiar(q, c.cifras + 1, n - 1);
    }
    *q++ = simple ? 'E' : 'D';
    q = escribir_exponente(q, e + n - 1);
  }
  return std::string(buf, q);
}

bool sumar_una_unidad(char* cifras, int n) {
  for (int k = n - 1; k >= 0; --k) {
    if (cifras[k] != '9') {
      ++cifras[k];
      return false;
    }
    cifras[k] = '0';
  }
  return true;
}

}  // namespace sesion
