// What the commands read from the environment: the XDG base folders and
// whole numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sesion {

// The XDG base folder named by `variable` (XDG_DATA_HOME,
// XDG_CONFIG_HOME), by freedesktop.org's base directory rules: its value
// when that is an absolute path, else $HOME/`bajo_casa` (".local/share",
// ".config") when HOME is one, else empty. An unset, empty or relative
// value is ignored, as those rules say.
std::string carpeta_xdg(const char* variable, std::string_view bajo_casa);

// The environment variable `nombre` as a whole number, read as a command
// line's (`leer_entero_estricto`: decimal digits with an optional minus
// sign, nothing else, within `long long`); nothing when it is unset or
// holds anything else.
std::optional<long long> entero_del_entorno(const char* nombre);

// The largest page a command writes, MB, unless the environment says
// another: a browser opens a page of a few hundred MB only slowly, and its
// making holds it whole.
inline constexpr long long mb_de_pagina_por_omision = 512;

// The environment variable `nombre` as the largest page, a whole number of
// MB from 1 to 2^20; else `mb_de_pagina_por_omision`.
long long mb_de_pagina_maxima(const char* nombre);

}  // namespace sesion
