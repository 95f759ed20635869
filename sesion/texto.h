// Small texts of the companion commands: trimming, CSV fields and the strict
// readers of the numbers a command line gives.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace sesion {

// `t` without the blanks (spaces) at either end.
std::string recortar(std::string_view t);

// `t` between single quotes, then `resto`: the commands' way of naming a
// word of the command line or a value in a message.
std::string citado(std::string_view t, std::string_view resto = "");

// One text cell of a CSV (a name, a code; never a number) as RFC 4180 writes
// it: as it is, or between double quotes (each quote doubled) when it holds a
// comma, a quote, a CR or an LF. A text that would begin with `=`, `+`, `-`,
// `@`, a tab or a CR is first given a leading `'`, so that a spreadsheet
// reads it as text and never as a formula.
std::string campo_csv(std::string_view t);

// A plain decimal number written whole ("-2.5", "10", ".5"; no exponent, no
// blank, no "inf" or "nan") into `v`; false, leaving `v` unspecified, for
// anything else.
bool leer_numero_estricto(std::string_view t, double& v);

// A whole number in decimal digits with an optional minus sign, written
// whole and within `long long`, into `v`; false for anything else.
bool leer_entero_estricto(std::string_view t, long long& v);

// `texto` (UTF-8) with &, <, > and " written as character references, so it
// can stand in HTML and XML text and attributes.
std::string escapar_html(std::string_view texto);

// `f` filled in by std::snprintf with `valores`, the text sized first, so
// that a long text is never cut.
std::string formato(const char* f, auto... valores) {
  const int n = std::snprintf(nullptr, 0, f, valores...);
  if (n <= 0) return {};
  std::string t(std::size_t(n) + 1, '\0');
  std::snprintf(t.data(), t.size(), f, valores...);
  t.pop_back();
  return t;
}

// `t` (UTF-8) with its capital letters in lower case: the ASCII ones, the
// Latin-1 ones (U+00C0 to U+00DE but U+00D7) and those of Latin
// Extended-A (U+0100 to U+017E, "Č" to "č"), each the same number of bytes,
// so that "MUÑOZ" and "Muñoz" fold alike. Any other byte stays.
std::string minusculas(std::string_view t);

// The ASCII letter a Latin-1 or Latin Extended-A letter (U+00C0 to U+017F)
// is written with when its accent is dropped ('N' for "\u00d1", 's' for
// "\u00df"), or 0 for another code point.
char letra_sin_acento(char32_t letra);

// `t` (UTF-8) with each letter of Latin-1 and Latin Extended-A written as
// its ASCII letter (`letra_sin_acento`); any other byte stays.
std::string sin_acentos(std::string_view t);

// `t` in lower case and without accents (`sin_acentos(minusculas(t))`):
// "MU\u00d1OZ", "mu\u00f1oz" and "munoz" fold alike.
std::string para_buscar(std::string_view t);

// The characters of the UTF-8 text `t`: its bytes that begin one.
std::size_t caracteres_utf8(std::string_view t);

// `bytes` as UTF-8: a valid UTF-8 sequence as it is, any other byte read
// as a Latin-1 character.
std::string como_utf8(std::string_view bytes);

// Whether `texto` holds `buscado`, capital and small letters alike
// (`minusculas`), and a plain letter of `buscado` as an accented one when
// `buscado` has no accent ("munoz" finds "Mu\u00f1oz"; "mu\u00f1oz" does
// not find "Munoz"): how every command finds a comet by a piece of its name.
bool contiene_sin_mayusculas(std::string_view texto, std::string_view buscado);

// Whether `t` is one or more decimal digits and nothing else.
bool solo_cifras(std::string_view t);

// Whether `c` is an ASCII digit, capital letter, small letter.
constexpr bool cifra_ascii(char c) { return c >= '0' && c <= '9'; }
constexpr bool mayuscula_ascii(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool minuscula_ascii(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace sesion
