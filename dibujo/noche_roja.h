// The commands' web pages in red for the night.
#pragma once

#include <string_view>

namespace dibujo {

// The red night switch of the commands' web pages: a checkbox (id "noche")
// and a few lines of script that put the class "rojo" on the page's root
// while it is checked. It is checked when the page's address ends in
// "#rojo" or when it was left checked on the last visit (the browser's local
// storage, offline), and what the user sets is remembered. The page's style
// draws html.rojo in red.
extern const std::string_view interruptor_noche_roja;

}  // namespace dibujo
