#include "sesion/numeros.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sesion/aritmetica.h"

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

// Adds one unit at the last of `n` decimal digits. Returns true when the carry
// runs out of the first digit (all digits are then "0").
bool sumar_uno(char* cifras, int n) {
  for (int k = n - 1; k >= 0; --k) {
    if (cifras[k] != '9') {
      ++cifras[k];
      return false;
    }
    cifras[k] = '0';
  }
  return true;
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
  if (sube && sumar_uno(c.cifras, cuantas)) {
    c.cifras[0] = '1';
    c.cuantas = 1;
    c.exponente += cuantas;
  }
  quitar_ceros(c);
}

// Appends the exponent of the exponential form: its sign and at least two digits.
void anadir_exponente(std::string& s, int x) {
  s += x < 0 ? '-' : '+';
  x = std::abs(x);
  if (x >= 100) s += static_cast<char>('0' + x / 100);
  s += static_cast<char>('0' + x / 10 % 10);
  s += static_cast<char>('0' + x % 10);
}

}  // namespace

cifras_en_linea cifras_16_en_linea(double valor) {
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
  if (sube && sumar_uno(c.cifras, 16)) {
    c.cifras[0] = '1';
    c.cuantas = 1;
    c.exponente = exponente + 1;
  }
  quitar_ceros(c);
  return c;
}

cifras_decimales cifras_16(double valor) {
  cifras_en_linea c = cifras_16_en_linea(valor);
  return {std::string(c.cifras, static_cast<std::size_t>(c.cuantas)), c.exponente, c.negativo};
}

std::string numero_a_texto(double valor, precision p) {
  bool simple = p == precision::simple;
  cifras_en_linea c = cifras_16_en_linea(simple ? double(a_simple(valor)) : valor);
  int m = simple ? 7 : 16;
  if (simple) redondear_cifras(c, m);
  int n = c.cuantas, e = c.exponente;
  std::string s;
  s.reserve(24);
  s += c.negativo ? '-' : ' ';
  if (std::abs(e) <= m && n + e <= m) {
    if (n + e <= 0) {
      s += '.';
      s.append(static_cast<std::size_t>(-(n + e)), '0');
      s.append(c.cifras, static_cast<std::size_t>(n));
    } else if (e >= 0) {
      s.append(c.cifras, static_cast<std::size_t>(n));
      s.append(static_cast<std::size_t>(e), '0');
    } else {
      s.append(c.cifras, static_cast<std::size_t>(n + e));
      s += '.';
      s.append(c.cifras + n + e, static_cast<std::size_t>(-e));
    }
  } else {
    s += c.cifras[0];
    if (n > 1) {
      s += '.';
      s.append(c.cifras + 1, static_cast<std::size_t>(n - 1));
    }
    s += simple ? 'E' : 'D';
    anadir_exponente(s, e + n - 1);
  }
  return s;
}
