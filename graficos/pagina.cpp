/*
 * Builds the whole page of a run as one string, to which the helpers append in page order: heading
 * and counts, summary table, then a section with elements and charts for each comet that has
 * lines. Summary links and section ids both come from the comet's index in the run, so the two
 * loops must count alike. Magnitudes and the law sentence are printed as the run holds them, so
 * any recomputation has to come before.
 */
#include "graficos/pagina.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/calendario.h"
#include "graficos/graficos.h"
#include "graficos/texto.h"

namespace {

// Each comet's section is laid out by the browser only when it comes into
// view, so a page of a thousand comets stays responsive.
constexpr std::string_view estilo =
    "body{font-family:sans-serif;margin:1em 2em;color:#222}"
    "table{border-collapse:collapse;margin:.5em 0;font-size:13px}"
    "td,th{border:1px solid #bbb;padding:2px 6px;text-align:left;white-space:nowrap}"
    "td.n{text-align:right}"
    "section.cometa{content-visibility:auto;contain-intrinsic-size:auto 1100px;"
    "border-top:1px solid #999;margin-top:1.5em}"
    "svg{display:block;margin:.6em 0;max-width:100%;height:auto}"
    "svg text{font-size:11px}";

// The list must not be empty, since the end iterator would be dereferenced. Among equal values the
// first listed line wins. The result refers into the list and lasts only as long as it does.
const linea_tabla& menor_por(const std::vector<linea_tabla>& l, double linea_tabla::*campo) {
  return *std::min_element(l.begin(), l.end(),
                           [campo](const linea_tabla& a, const linea_tabla& b) {
                             return a.*campo < b.*campo;
                           });
}

std::string con_decimales(double v, int d) {
  std::string s;
  agregar_fijo(s, v, d);
  return s;
}

std::string ancla(std::size_t k) { return "cometa-" + std::to_string(k + 1); }

// The text goes in as markup, which lets the summary pass a link; callers escape names and header
// values themselves.
void celda(std::string& s, const std::string& texto, bool numero = false) {
  s += numero ? "<td class=\"n\">" : "<td>";
  s += texto;
  s += "</td>";
}

// The first and last dates of a comet's lines, in the order listed.
std::string fechas_listadas(const std::vector<linea_tabla>& l) {
  if (l.size() == 1) return fecha_iso(l.front().fecha);
  return fecha_iso(l.front().fecha) + " a " + fecha_iso(l.back().fecha);
}

void agregar_resumen(std::string& s, const corrida_registro& corrida) {
  s += "<table class=\"resumen\">\n<tr><th>Cometa</th><th>L\u00edneas</th><th>Fechas listadas</th>"
       "<th>Mag. m\u00e1s brillante</th><th>Fecha</th><th>\u0394 m\u00ednima (UA)</th>"
       "<th>Fecha</th></tr>\n";
  for (std::size_t k = 0; k < corrida.cometas.size(); ++k) {
    const cometa_registro& c = corrida.cometas[k];
    s += "<tr>";
    // Handled before the calls below that need at least one line. The name, the 0 and a cell
    // spanning 5 fill the 7 columns, and the name is no link because such a comet gets no section.
    if (c.lineas.empty()) {
      celda(s, escapar_html(c.nombre));
      s += "<td class=\"n\">0</td><td colspan=\"5\">sin l\u00edneas listadas</td></tr>\n";
      continue;
    }
    celda(s, "<a href=\"#" + ancla(k) + "\">" + escapar_html(c.nombre) + "</a>");
    celda(s, std::to_string(c.lineas.size()), true);
    celda(s, fechas_listadas(c.lineas));
    const linea_tabla& brillo = menor_por(c.lineas, &linea_tabla::magnitud);
    const linea_tabla& cerca = menor_por(c.lineas, &linea_tabla::delta);
    celda(s, con_decimales(brillo.magnitud, 1), true);
    celda(s, fecha_iso(brillo.fecha));
    celda(s, con_decimales(cerca.delta, 3), true);
    celda(s, fecha_iso(cerca.fecha));
    s += "</tr>\n";
  }
  s += "</table>\n";
}

// The perihelion's Julian day as a date and time ("2026-02-05 09:21 TT").
std::string fecha_perihelio(double dia_juliano) {
  // Such a day has no usable date, so the caller's T stands alone.
  if (!std::isfinite(dia_juliano) || std::abs(dia_juliano) > 1e9) return "";
  // Rounding before the split lets 23:59:40 carry into the next day's 00:00 instead of showing as
  // 24:00. For 2461076.889583 the day of the month is 5.389583, which leaves 561 minutes, or
  // 09:21.
  const double minutos = std::round(dia_juliano * 1440) / 1440;  // to the minute
  const fecha_calendario f = juliana_a_fecha(minutos);
  // At midnight the day can come out a hair under a whole number. The small addition keeps
  // 5.9999999995 as day 6 with 0 minutes, not day 5 with 1440.
  const double dia = std::floor(f.dia + 1e-9);
  const long m = std::lround((f.dia - dia) * 1440);
  char t[64];
  std::snprintf(t, sizeof t, " (%s %02ld:%02ld)",
                fecha_iso({int(f.año), int(f.mes), int(dia), 0}).c_str(), m / 60, m % 60);
  return t;
}

void agregar_elementos(std::string& s, const elementos_registro& e) {
  // Only the table is replaced by this sentence; the comet's charts still follow.
  if (!e.leidos) {
    s += "<p>Sin elementos legibles en su cabecera.</p>\n";
    return;
  }
  // The values are the header's own text, not reformatted numbers; only T gains a computed date.
  const std::pair<const char*, std::string> filas[] = {
      {"T (d\u00eda juliano del perihelio)", e.t + fecha_perihelio(e.dia_juliano_perihelio)},
      {"PERI (argumento del perihelio, \u00b0)", e.peri},
      {"NODO (longitud del nodo, \u00b0)", e.nodo},
      {"INCL (inclinaci\u00f3n, \u00b0)", e.inclina},
      {"EXC (excentricidad)", e.exc},
      {"Q (distancia en el perihelio, UA)", e.q},
      {"G (magnitud absoluta)", e.g}};
  s += "<table class=\"elementos\">\n";
  for (const auto& [nombre, valor] : filas) {
    s += "<tr><th>";
    s += nombre;
    s += "</th>";
    celda(s, escapar_html(valor));
    s += "</tr>\n";
  }
  s += "</table>\n";
}

// Needs a comet with at least one line, for its dates and charts, and its index in the run as k.
void agregar_cometa(std::string& s, const cometa_registro& c, std::size_t k) {
  s += "<section class=\"cometa\" id=\"" + ancla(k) + "\">\n<h2>" + escapar_html(c.nombre) +
       "</h2>\n";
  s += "<p>" + std::to_string(c.lineas.size()) + " l\u00edneas listadas: " +
       fechas_listadas(c.lineas) + ".</p>\n";
  agregar_elementos(s, c.elementos);
  agregar_grafico_cielo(s, c);
  agregar_grafico_magnitud(s, c);
  agregar_grafico_distancias(s, c);
  agregar_grafico_elongacion(s, c);
  s += "</section>\n";
}

}  // namespace

std::string pagina_corrida(const corrida_registro& corrida, std::size_t numero,
                           std::string_view nombre_registro) {
  const recuento_corrida n = recuento_de(corrida);
  // Escaped once here, then used as it is in both the title and the heading.
  const std::string titulo = "Corrida " + std::to_string(numero) + " de " +
                             escapar_html(std::string(nombre_registro));
  std::string s;
  // A size estimate to spare reallocations, not a limit: 10 comets with 1000 lines reserve 4096 +
  // 24000 + 90000 = 118096 bytes.
  s.reserve(4096 + n.lineas * 24 + corrida.cometas.size() * 9000);
  s += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"es\">\n<head>\n"
       "<meta charset=\"utf-8\"/>\n<title>Efem\u00e9rides: " + titulo + "</title>\n<style>";
  s += estilo;
  s += "</style>\n</head>\n<body>\n<h1>Efem\u00e9rides ecuatoriales, equinoccio 2000,0: " + titulo +
       "</h1>\n";
  s += "<p>" + std::to_string(corrida.cometas.size()) + " cometas, " + std::to_string(n.con_lineas) +
       " con l\u00edneas listadas; " + std::to_string(n.lineas) + " l\u00edneas (la corrida empieza en la l\u00ednea " +
       std::to_string(corrida.numero_linea) + " del registro).</p>\n";
  if (!corrida.ley_magnitud.empty()) s += "<p>" + escapar_html(corrida.ley_magnitud) + "</p>\n";
  agregar_resumen(s, corrida);
  // Skipped comets still use up their index, so the third comet stays "cometa-3" when the second
  // has no lines, matching its summary link.
  for (std::size_t k = 0; k < corrida.cometas.size(); ++k)
    if (!corrida.cometas[k].lineas.empty()) agregar_cometa(s, corrida.cometas[k], k);
  s += "</body>\n</html>\n";
  return s;
}
