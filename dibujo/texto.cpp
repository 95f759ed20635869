#include "dibujo/texto.h"

#include <array>
#include <charconv>
#include <cmath>

#include "sesion/potencias.h"

using namespace sesion;

namespace dibujo {

void agregar_fijo(std::string& s, double valor, int decimales) {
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
  char t[32];  // filled from its end: digits, the point, the sign
  char* fin = t + sizeof t;
  char* p = fin;
  const bool negativo = n < 0;
  if (negativo) n = -n;
  for (int k = 0; n || k <= decimales; ++k) {
    if (k == decimales && decimales) *--p = '.';
    *--p = char('0' + n % 10);
    n /= 10;
  }
  if (negativo) *--p = '-';
  s.append(p, std::size_t(fin - p));
}

}  // namespace dibujo
