#include "dibujo/texto.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "sesion/potencias.h"

using namespace sesion;

namespace dibujo {

namespace {

// Appends n / 10^decimales (n >= 0) with exactly `decimales` decimals,
// after a minus when `negativo`.
void agregar_escalado(std::string& s, long long n, bool negativo, int decimales) {
  static constexpr char pares[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char t[32];  // filled from its end: digits, the point, the sign
  char* fin = t + sizeof t;
  char* p = fin;
  auto u = static_cast<unsigned long long>(n);
  for (int k = 0; k < decimales; ++k) {  // the decimals, one at a time
    *--p = char('0' + u % 10);
    u /= 10;
  }
  if (decimales) *--p = '.';
  while (u >= 100) {  // the whole part, two digits at a time
    const std::size_t d = 2 * std::size_t(u % 100);
    u /= 100;
    *--p = pares[d + 1];
    *--p = pares[d];
  }
  if (u >= 10) {
    *--p = pares[2 * u + 1];
    *--p = pares[2 * u];
  } else {
    *--p = char('0' + u);
  }
  if (negativo) *--p = '-';
  s.append(p, std::size_t(fin - p));
}

// to_chars' fixed text of `valor` ("-0.0" as "0.0"), by the whole number
// nearest valor 10^decimales where that is sure: below 2^52 the product's
// fraction is exact and every half is a double, so the rounded product
// never passes the half the exact product lies short of; only a product
// that lands on a half is left undecided. False then, and when not so
// small. `con_signo_del_cero`: "-0.0" as printf writes it.
bool agregar_fijo_entero(std::string& s, double valor, int decimales, bool con_signo_del_cero) {
  constexpr const std::array<double, 10>& potencias = potencias_de_diez<double, 10>;
  if (decimales < 0 || decimales > 9) return false;
  const double escalado = std::abs(valor * potencias[std::size_t(decimales)]);
  if (!(escalado < 0x1p52)) return false;
  const double entero = std::floor(escalado), fraccion = escalado - entero;
  if (fraccion == 0.5) return false;
  long long n = (long long)(entero) + (fraccion > 0.5);
  agregar_escalado(s, n, std::signbit(valor) && (n || con_signo_del_cero), decimales);
  return true;
}

}  // namespace

void agregar_como_printf(std::string& s, double valor, int decimales) {
  if (agregar_fijo_entero(s, valor, decimales, true)) return;
  char t[400];
  const int n = std::snprintf(t, sizeof t, "%.*f", decimales, valor);
  if (n > 0) s.append(t, std::min(std::size_t(n), sizeof t - 1));
}

void agregar_fijo(std::string& s, double valor, int decimales) {
  if (agregar_fijo_entero(s, valor, decimales, false)) return;
  char t[64];
  auto r = std::to_chars(t, t + sizeof t, valor, std::chars_format::fixed, decimales);
  if (r.ec != std::errc()) {
    // Too long in fixed point (1e70): the shortest text that reads back as
    // the same double, in exponent form.
    r = std::to_chars(t, t + sizeof t, valor);
    s.append(t, r.ec == std::errc() ? std::size_t(r.ptr - t) : 0);
    return;
  }
  // "-0.0" after rounding shows as "0.0"
  std::string_view v(t, std::size_t(r.ptr - t));
  if (v.front() == '-' && v.find_first_not_of("-0.") == std::string_view::npos) v.remove_prefix(1);
  s.append(v);
}

void agregar_paso_de_camino(std::string& d, char orden, punto p) {
  d += orden;
  agregar_decimal(d, p.x, 1);
  d += ' ';
  agregar_decimal(d, p.y, 1);
}

void agregar_polilinea(std::string& s, std::string_view atributos, const std::vector<punto>& p,
                       void (*numero)(std::string&, double)) {
  s += "<polyline ";
  s += atributos;
  s += " points=\"";
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (i) s += ' ';
    numero(s, p[i].x);
    s += ',';
    numero(s, p[i].y);
  }
  s += "\"/>\n";
}

void agregar_decimal(std::string& s, double valor, int decimales) {
  constexpr const std::array<double, 10>& potencias = potencias_de_diez<double, 10>;
  const double escalado = valor * potencias[decimales];
  if (!(std::abs(escalado) < 1e15)) {
    agregar_fijo(s, valor, decimales);
    return;
  }
  long long n = std::llround(escalado);
  const bool negativo = n < 0;
  agregar_escalado(s, negativo ? -n : n, negativo, decimales);
}

}  // namespace dibujo
