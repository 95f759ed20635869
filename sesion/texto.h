// Small texts of the companion commands: trimming, CSV fields and the strict
// readers of the numbers a command line gives.
#pragma once

#include <string>
#include <string_view>

namespace sesion {

// `t` without the blanks (spaces) at either end.
std::string recortar(std::string_view t);

// `t` between single quotes, then `resto`: the commands' way of naming a
// word of the command line or a value in a message.
std::string citado(std::string_view t, std::string_view resto = "");

// One CSV field as RFC 4180 writes it: as it is, or between double quotes
// (each quote doubled) when it holds a comma, a quote, a CR or an LF.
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

// The red night switch of the commands' web pages: a checkbox (id "noche")
// and a few lines of script that put the class "rojo" on the page's root
// while it is checked. It is checked when the page's address ends in
// "#rojo" or when it was left checked on the last visit (the browser's local
// storage, offline), and what the user sets is remembered. The page's style
// draws html.rojo in red.
extern const std::string_view interruptor_noche_roja;

}  // namespace sesion
