// Code page 437: the program's texts are CP437 bytes; the host shows and
// names them in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sesion {

// The UTF-8 glyph of one CP437 byte.
std::string_view glifo_cp437(unsigned char byte);

// A CP437 text spelled in UTF-8.
std::string cp437_a_utf8(std::string_view texto);

// A text (UTF-8, any byte that is not read as Latin-1: `como_utf8`) in
// CP437 bytes: each character CP437 has as its byte, a letter it lacks as
// its letter without the accent (`letra_sin_acento`: "\u0160" is "S"), any
// other as "?". `sustituidas`, when given, counts the characters not
// written as themselves.
std::string utf8_a_cp437(std::string_view texto, std::size_t* sustituidas = nullptr);

}  // namespace sesion
