#include "sesion/cp437.h"

#include <map>

#include "sesion/texto.h"

namespace sesion {

namespace {

// The glyph of every CP437 byte, as UTF-8. Byte 0 shows as a blank; the
// control range shows the console's graphic characters.
constexpr std::string_view glifos[256] = {
    " ",      "\u263a", "\u263b", "\u2665", "\u2666", "\u2663", "\u2660", "\u2022", "\u25d8",
    "\u25cb", "\u25d9", "\u2642", "\u2640", "\u266a", "\u266b", "\u263c", "\u25ba", "\u25c4",
    "\u2195", "\u203c", "\u00b6", "\u00a7", "\u25ac", "\u21a8", "\u2191", "\u2193", "\u2192",
    "\u2190", "\u221f", "\u2194", "\u25b2", "\u25bc", " ",      "!",      "\"",     "#",
    "$",      "%",      "&",      "'",      "(",      ")",      "*",      "+",      ",",
    "-",      ".",      "/",      "0",      "1",      "2",      "3",      "4",      "5",
    "6",      "7",      "8",      "9",      ":",      ";",      "<",      "=",      ">",
    "?",      "@",      "A",      "B",      "C",      "D",      "E",      "F",      "G",
    "H",      "I",      "J",      "K",      "L",      "M",      "N",      "O",      "P",
    "Q",      "R",      "S",      "T",      "U",      "V",      "W",      "X",      "Y",
    "Z",      "[",      "\\",     "]",      "^",      "_",      "`",      "a",      "b",
    "c",      "d",      "e",      "f",      "g",      "h",      "i",      "j",      "k",
    "l",      "m",      "n",      "o",      "p",      "q",      "r",      "s",      "t",
    "u",      "v",      "w",      "x",      "y",      "z",      "{",      "|",      "}",
    "~",      "\u2302", "\u00c7", "\u00fc", "\u00e9", "\u00e2", "\u00e4", "\u00e0", "\u00e5",
    "\u00e7", "\u00ea", "\u00eb", "\u00e8", "\u00ef", "\u00ee", "\u00ec", "\u00c4", "\u00c5",
    "\u00c9", "\u00e6", "\u00c6", "\u00f4", "\u00f6", "\u00f2", "\u00fb", "\u00f9", "\u00ff",
    "\u00d6", "\u00dc", "\u00a2", "\u00a3", "\u00a5", "\u20a7", "\u0192", "\u00e1", "\u00ed",
    "\u00f3", "\u00fa", "\u00f1", "\u00d1", "\u00aa", "\u00ba", "\u00bf", "\u2310", "\u00ac",
    "\u00bd", "\u00bc", "\u00a1", "\u00ab", "\u00bb", "\u2591", "\u2592", "\u2593", "\u2502",
    "\u2524", "\u2561", "\u2562", "\u2556", "\u2555", "\u2563", "\u2551", "\u2557", "\u255d",
    "\u255c", "\u255b", "\u2510", "\u2514", "\u2534", "\u252c", "\u251c", "\u2500", "\u253c",
    "\u255e", "\u255f", "\u255a", "\u2554", "\u2569", "\u2566", "\u2560", "\u2550", "\u256c",
    "\u2567", "\u2568", "\u2564", "\u2565", "\u2559", "\u2558", "\u2552", "\u2553", "\u256b",
    "\u256a", "\u2518", "\u250c", "\u2588", "\u2584", "\u258c", "\u2590", "\u2580", "\u03b1",
    "\u00df", "\u0393", "\u03c0", "\u03a3", "\u03c3", "\u00b5", "\u03c4", "\u03a6", "\u0398",
    "\u03a9", "\u03b4", "\u221e", "\u03c6", "\u03b5", "\u2229", "\u2261", "\u00b1", "\u2265",
    "\u2264", "\u2320", "\u2321", "\u00f7", "\u2248", "\u00b0", "\u2219", "\u00b7", "\u221a",
    "\u207f", "\u00b2", "\u25a0", "\u00a0",
};

}  // namespace

std::string_view glifo_cp437(unsigned char byte) { return glifos[byte]; }

std::string utf8_a_cp437(std::string_view texto, std::size_t* sustituidas) {
  // Every glyph of the bytes 32 to 255 by its UTF-8 spelling.
  static const std::map<std::string_view, char> bytes = [] {
    std::map<std::string_view, char> m;
    for (int b = 255; b >= 32; --b) m[glifos[b]] = char(b);
    return m;
  }();
  const std::string u = como_utf8(texto);
  std::string s;
  s.reserve(u.size());
  for (std::size_t i = 0; i < u.size();) {
    const unsigned c = static_cast<unsigned char>(u[i]);
    const std::size_t largo = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string_view caracter = std::string_view(u).substr(i, largo);
    i += largo;
    if (const auto b = bytes.find(caracter); b != bytes.end()) {
      s += b->second;
      continue;
    }
    char32_t letra = 0;
    if (largo == 2)
      letra = char32_t((c & 0x1F) << 6 | (static_cast<unsigned char>(caracter[1]) & 0x3F));
    const char base = letra_sin_acento(letra);
    s += base ? base : '?';
    if (sustituidas) ++*sustituidas;
  }
  return s;
}

std::string cp437_a_utf8(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) s += glifo_cp437(static_cast<unsigned char>(c));
  return s;
}

}  // namespace sesion
