// The number syntax of keyboard answers and of numeric file values.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "sesion/errores.h"
#include "sesion/numeros.h"

namespace sesion {

namespace {

bool es_espacio_interno(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool es_cifra(char c) { return c >= '0' && c <= '9'; }

// The normalised text of a decimal number, "[-]digits[.digits][e[-]digits]",
// kept on the stack for the usual short numbers.
class texto_normal {
 public:
  // The character that no longer fits in the 96 bytes moves them all to largo_, which takes every
  // later one; n_ keeps counting the whole text.
  void poner(char c) {
    if (n_ < sizeof corto_) {
      corto_[n_++] = c;
      return;
    }
    if (largo_.empty()) largo_.assign(corto_, n_);
    largo_ += c;
    ++n_;
  }
  // The text in corto_ has no terminating null, so it must be read together with tamaño().
  const char* datos() const { return largo_.empty() ? corto_ : largo_.data(); }
  std::size_t tamaño() const { return n_; }

 private:
  char corto_[96];
  std::size_t n_ = 0;
  std::string largo_;
};

// Converts the normalised text; out of range is 6 "Overflow" for a value
// too large and 0 for one too small.
double convertir(const texto_normal& t, precision p) {
  const char* ini = t.datos();
  const char* fin = ini + t.tamaño();
  if (p == precision::simple) {
    float f = 0;
    auto r = std::from_chars(ini, fin, f);
    if (r.ec == std::errc::result_out_of_range) {
      double d = std::strtod(std::string(ini, fin).c_str(), nullptr);
      if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        parada_por_error(desbordamiento);
      return 0.0;
    }
    return double(f);
  }
  double d = 0;
  auto r = std::from_chars(ini, fin, d);
  if (r.ec == std::errc::result_out_of_range) {
    double e = std::strtod(std::string(ini, fin).c_str(), nullptr);
    if (std::isinf(e)) parada_por_error(desbordamiento);
    return 0.0;
  }
  return d;
}

// "&H" hexadecimal, "&O" or "&" octal: a whole number in that base.
double leer_en_base(std::string_view s, std::size_t& i, precision p) {
  ++i;  // the "&"
  int base = 8;
  if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) {
    base = 16;
    ++i;
  } else if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) {
    ++i;
  }
  // Adding up in a double means no wrap to negative values: "&HFFFF" gives 65535. A prefix without
  // digits gives 0.
  double v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d = -1;
    if (c >= '0' && c <= '7')
      d = c - '0';
    else if (base == 16 && c >= '8' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    // A digit outside the base ends the number without an error: "&O18" gives 1 and leaves i on
    // the 8.
    if (d < 0) break;
    v = v * base + d;
  }
  double limite = p == precision::simple ? double(std::numeric_limits<float>::max())
                                         : std::numeric_limits<double>::max();
  // A very long run of digits makes v infinite, which this test also catches.
  if (!(v <= limite)) parada_por_error(desbordamiento);
  return v;
}

void saltar_internos(std::string_view s, std::size_t& i) {
  while (i < s.size() && es_espacio_interno(s[i])) ++i;
}

// The type mark after a number: "!" and "#" are ignored, "%" wants a whole
// number from -32768 to 32767, "&" a whole number written without fraction
// or exponent; 13 "Type mismatch" otherwise.
void aplicar_marca(std::string_view s, std::size_t& i, double valor, bool con_fraccion) {
  if (i >= s.size()) return;
  char c = s[i];
  if (c == '!' || c == '#') {
    ++i;
  } else if (c == '%') {
    ++i;
    if (std::floor(valor) != valor || valor < -32768 || valor > 32767)
      parada_por_error(tipo_incompatible);
  } else if (c == '&') {
    ++i;
    if (con_fraccion || std::floor(valor) != valor) parada_por_error(tipo_incompatible);
  }
}

}  // namespace

// Builds a normalised text, converts it, then applies the type mark: "-1 2.5D+1%" becomes
// "-12.5e1" and returns -125. `fin`, which may be null, receives the index of the first character
// not read, so the caller can judge what follows.
double leer_numero(std::string_view s, precision p, std::size_t* fin) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;
  if (i < s.size() && s[i] == '&') {
    double v = leer_en_base(s, i, p);
    if (fin) *fin = i;
    return v;
  }
  texto_normal t;
  bool negativo = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negativo = s[i] == '-';
    ++i;
  }
  // A plus sign is dropped because from_chars does not accept one.
  if (negativo) t.poner('-');
  bool hay_cifras = false, hay_punto = false, con_fraccion = false;
  // Blanks between digits are skipped, so "1 234" reads as 1234. A second point ends the number:
  // "1.2.3" gives 1.2.
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (es_cifra(c)) {
      t.poner(c);
      hay_cifras = true;
    } else if (c == '.' && !hay_punto) {
      t.poner('.');
      hay_punto = con_fraccion = true;
    } else if (!es_espacio_interno(c)) {
      break;
    }
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    con_fraccion = true;
    saltar_internos(s, i);
    bool exp_negativo = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      exp_negativo = s[i] == '-';
      ++i;
    }
    texto_normal exponente;
    for (; i < s.size() && (es_cifra(s[i]) || es_espacio_interno(s[i])); ++i)
      if (es_cifra(s[i])) exponente.poner(s[i]);
    // An exponent letter without digits adds nothing, so "1E" is 1, but con_fraccion stays set and
    // "1E&" is a type mismatch.
    if (exponente.tamaño() > 0 && hay_cifras) {
      // D and E both become "e", the only exponent letter of the two that from_chars knows.
      t.poner('e');
      if (exp_negativo) t.poner('-');
      for (std::size_t k = 0; k < exponente.tamaño(); ++k) t.poner(exponente.datos()[k]);
    }
  }
  double valor = hay_cifras ? convertir(t, p) : 0.0;
  if (valor == 0) valor = 0.0;  // a typed "-0" is zero
  aplicar_marca(s, i, valor, con_fraccion);
  if (fin) *fin = i;
  return valor;
}

}  // namespace sesion
