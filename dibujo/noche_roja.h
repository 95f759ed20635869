// The commands' drawings and web pages in red for the night.
#pragma once

#include <string>
#include <string_view>

namespace dibujo {

// The red night switch of the commands' web pages: a checkbox (id "noche")
// and a few lines of script that put the class "rojo" on the page's root
// while it is checked. It is checked when the page's address ends in
// "#rojo" or when it was left checked on the last visit (the browser's local
// storage, offline), and what the user sets is remembered. The page's style
// draws html.rojo in red.
extern const std::string_view interruptor_noche_roja;

// The style rules of the switch and of the scroll bars under html.rojo, for
// the page's <style>: the checkbox drawn by hand (a red border, a red tick)
// and red scroll bars on black, as the browser's own would be light blue
// and grey.
extern const std::string_view estilo_noche_roja;

// A standalone SVG drawing in red on black: every colour of its fill and
// stroke attributes ("#rgb" or "#rrggbb") becomes the red "#RR0000" of the
// same lightness, or of the opposite one when `fondo_claro` (a drawing of
// dark ink on white: its white turns black, its black the brightest red).
// The root <svg> gets data-rojo="1", a black background (the window's
// around the drawing too, opened alone) and the fill its unpainted texts
// take.
// Notes:
//  1. The lightness is the colour's luma, 0.2126 R + 0.7152 G + 0.0722 B
//     (ITU-R BT.709) of the stored values; "none" stays as it is.
//  2. Only the drawings of this program are meant: attributes written as
//     name="value", the root's opening tag the first "<svg ".
std::string en_rojo(std::string_view svg, bool fondo_claro);

}  // namespace dibujo
