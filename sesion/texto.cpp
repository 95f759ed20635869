#include "sesion/texto.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sesion {

std::string recortar(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

std::string citado(std::string_view t, std::string_view resto) {
  // Appended piece by piece: g++ 12 at -O3 sees a false overlap in
  // "'" + std::string.
  std::string s = "'";
  s.append(t).append("'").append(resto);
  return s;
}

std::string campo_csv(std::string_view t) {
  // The first characters a spreadsheet takes as the start of a formula.
  constexpr std::string_view inicio_de_formula = "=+-@\t\r";
  const bool formula = !t.empty() && inicio_de_formula.find(t.front()) != std::string_view::npos;
  // Appended, not "'" + std::string: g++ 12 at -O3 sees a false overlap.
  std::string texto;
  if (formula) texto += '\'';
  texto.append(t);
  if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
  std::string q = "\"";
  for (char c : texto) {
    q += c;
    if (c == '"') q += '"';
  }
  return q + "\"";
}

bool leer_numero_estricto(std::string_view t, double& v) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
}

bool leer_entero_estricto(std::string_view t, long long& v) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::string escapar_html(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) switch (c) {
      case '&':
        s += "&amp;";
        break;
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '"':
        s += "&quot;";
        break;
      default:
        s += c;
    }
  return s;
}

namespace {

// The lower case of the letter U+0100 + `d` of Latin Extended-A (U+0100 to
// U+017F), `d` itself where it is not a capital: the pairs run capital,
// small from U+0100 to U+0137 and from U+014A to U+0177, small, capital
// from U+0139 to U+0148 and from U+0179 to U+017E; U+0178 is "Ÿ", whose
// small letter U+00FF is Latin-1.
unsigned minuscula_extendida(unsigned d) {
  const bool par = d % 2 == 0;
  if ((d <= 0x37 && d != 0x30) || (d >= 0x4A && d <= 0x77)) return par ? d + 1 : d;
  if ((d >= 0x39 && d <= 0x48) || (d >= 0x79 && d <= 0x7E)) return par ? d : d + 1;
  return d;
}

}  // namespace

std::string minusculas(std::string_view t) {
  std::string s(t);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(s[i]);
    const unsigned d = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    if (c >= 'A' && c <= 'Z') {
      s[i] = char(c - 'A' + 'a');
    } else if (c == 0xC3 && d >= 0x80 && d <= 0x9E && d != 0x97) {
      s[++i] = char(d + 0x20);
    } else if ((c == 0xC4 || c == 0xC5) && d >= 0x80 && d <= 0xBF) {
      const unsigned u = (c - 0xC4) * 0x40 + (d - 0x80);  // U+0100 + u
      if (u == 0x78) {
        s[i] = char(0xC3), s[i + 1] = char(0xBF);
      } else {
        const unsigned m = minuscula_extendida(u);
        s[i] = char(0xC4 + m / 0x40), s[i + 1] = char(0x80 + m % 0x40);
      }
      ++i;
    }
  }
  return s;
}

bool contiene_sin_mayusculas(std::string_view texto, std::string_view buscado) {
  return minusculas(texto).find(minusculas(buscado)) != std::string::npos;
}

bool solo_cifras(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace sesion
