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

}  // namespace sesion
