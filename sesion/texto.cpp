#include "sesion/texto.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sesion {

std::string recortar(std::string_view t) {
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  // For "  ab " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 bytes are kept.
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
  // The end check refuses "1e5", where the fixed format stops at the "e"; isfinite is needed
  // because from_chars reads "inf" and "nan" as numbers.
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

char letra_sin_acento(char32_t letra) {
  // U+00C0 to U+00FF, then U+0100 to U+017F; '-' where there is no letter.
  static constexpr std::string_view latin1 =
      "AAAAAAACEEEEIIIIDNOOOOO-OUUUUYTsaaaaaaaceeeeiiiidnooooo-ouuuuyty";
  static constexpr std::string_view extendida =
      "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRr"
      "SsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
  static_assert(latin1.size() == 64 && extendida.size() == 128);
  char c = 0;
  if (letra >= 0xC0 && letra <= 0xFF) c = latin1[letra - 0xC0];
  if (letra >= 0x100 && letra <= 0x17F) c = extendida[letra - 0x100];
  return c == '-' ? 0 : c;
}

std::string sin_acentos(std::string_view t) {
  std::string s;
  s.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(t[i]);
    const unsigned d = i + 1 < t.size() ? static_cast<unsigned char>(t[i + 1]) : 0;
    if (c >= 0xC3 && c <= 0xC5 && d >= 0x80 && d <= 0xBF) {
      const char32_t letra = (c - 0xC0) * 0x40 + (d - 0x80);
      if (const char base = letra_sin_acento(letra)) {
        s += base, ++i;
        continue;
      }
    }
    s += t[i];
  }
  return s;
}

std::string para_buscar(std::string_view t) { return sin_acentos(minusculas(t)); }

std::size_t caracteres_utf8(std::string_view t) {
  std::size_t n = 0;
  for (unsigned char c : t) n += (c & 0xC0) != 0x80;
  return n;
}

std::string como_utf8(std::string_view b) {
  std::string s;
  s.reserve(b.size());
  for (std::size_t i = 0; i < b.size();) {
    const unsigned c = static_cast<unsigned char>(b[i]);
    // The length of a well-formed sequence starting at c (RFC 3629), 0 if none.
    const std::size_t largo = c < 0x80                 ? 1
                              : c >= 0xC2 && c <= 0xDF ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
    bool valida = largo > 0 && i + largo <= b.size();
    for (std::size_t k = 1; valida && k < largo; ++k)
      valida = (static_cast<unsigned char>(b[i + k]) & 0xC0) == 0x80;
    if (valida && largo >= 3) {  // no overlong form, no surrogate, nothing past U+10FFFF
      const unsigned d = static_cast<unsigned char>(b[i + 1]);
      valida = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0) && !(c == 0xF0 && d < 0x90) &&
               !(c == 0xF4 && d >= 0x90);
    }
    if (valida) {
      s.append(b.substr(i, largo));
      i += largo;
    } else {  // Latin-1: U+0080 to U+00FF in two bytes
      s += char(0xC0 | (c >> 6));
      s += char(0x80 | (c & 0x3F));
      ++i;
    }
  }
  return s;
}

bool contiene_sin_mayusculas(std::string_view texto, std::string_view buscado) {
  const std::string b = minusculas(buscado), t = minusculas(texto);
  if (t.find(b) != std::string::npos) return true;
  return sin_acentos(b) == b && sin_acentos(t).find(b) != std::string::npos;
}

bool solo_cifras(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (!cifra_ascii(c)) return false;
  return true;
}

}  // namespace sesion
