// The observer's site as observers write it, or by name from the user's
// list of sites.
#pragma once

#include <string>

#include "cielo/sitio.h"

namespace observador {

// Reads `texto` into `s`; returns an empty text when it is a site, else
// what part is wrong (Spanish, one line, without the option's name).
//
// 1. "LAT,LON[,ALTURA]": each angle a signed decimal number of degrees
//    ("41.39", "-3.7"), or the same unsigned with a hemisphere letter after
//    it (N or S for the latitude; E, and O or W, for the longitude; either
//    case), or degrees, minutes and seconds separated by blanks or marked
//    by ° (or º), ′ (or ') and ″ (or "): "33 52 S", "33°52′S",
//    "151°12′30″E", "-33 52". Minutes and seconds lie in [0, 60). The
//    height is in metres, -500 to 10000, 0 when missing.
// 2. A text is read as coordinates only when its first part (to the first
//    comma) reads as an angle: digits, blanks, signs, points, the marks and
//    a hemisphere letter after them. Any other is "NOMBRE[,ALTURA]", the
//    site of that name in `ruta_de_lugares()`: one "nombre LAT,LON[,ALTURA]"
//    a line, the name without blanks (digits allowed: "silla2"), '#'
//    starting a comment line. A name that file does not hold is a time zone
//    or its principal city (`buscar_ciudad`: "Europe/Madrid", "Madrid"), at
//    height 0, and its zone is put in `zona` when given. ALTURA, when given,
//    replaces the site's height. A name found nowhere says where it was
//    looked for.
std::string leer_lugar(const std::string& texto, cielo::sitio& s, std::string* zona = nullptr);

// $XDG_CONFIG_HOME/efemerides/lugares.txt, or
// $HOME/.config/efemerides/lugares.txt when XDG_CONFIG_HOME is unset, empty
// or not an absolute path; empty when neither can be formed.
std::string ruta_de_lugares();

}  // namespace observador
