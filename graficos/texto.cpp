#include "graficos/texto.h"

#include <charconv>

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

std::string escapar_html(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
    }
  return s;
}
