#include "observador/pagina.h"

#include <algorithm>
#include <cmath>

#include "dibujo/noche_roja.h"
#include "observador/reloj_tabla.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace dibujo;

namespace observador {

namespace {

// What the page takes, bytes, with room to spare (3,695 comets on 365
// nights took 118 a comet's night): the head and its style, each calendar's
// frame and labels, and each night's column of a calendar or of the sky. A
// page that takes more grows as a string grows.
constexpr std::size_t bytes_de_cabecera = 8192, bytes_por_calendario = 8192, bytes_por_noche = 192;

// The drawing's measures, SVG user units.
constexpr int alto_de_fila = 3;  // 12 a hour
constexpr int margen_izquierdo = 44, margen_superior = 8, margen_inferior = 30, margen_derecho = 8;
constexpr int ancho_de_fecha = 66;   // "AAAA-MM-DD" at 10 units a character of 0.6 em, and a gap
constexpr int filas_por_rotulo = 8;  // an hour label every two hours

// Units a night across: wider for short spans.
int ancho_de_noche(std::size_t noches) { return noches <= 60 ? 8 : noches <= 200 ? 4 : 3; }

// Nights between date labels: whole weeks, wide enough for the label.
std::size_t noches_por_fecha(int ancho) {
  // Division rounded up to whole weeks. With nights 8 units wide, (66 + 55) / 56 gives 2 weeks; at
  // 4 units it gives 3, and at 3 units 4.
  const int semanas = (ancho_de_fecha + 7 * ancho - 1) / (7 * ancho);
  return std::size_t(7 * std::max(1, semanas));
}

struct medidas {
  int ancho_noche = 8;
  int ancho = 0, alto = 0;
};

medidas medir(const temporada& t) {
  medidas m;
  m.ancho_noche = ancho_de_noche(t.noches_0h.size());
  // Never narrower than one date label, so that a short season still shows its first date: 3
  // nights take 24 units, but the drawing gets 66 and the whole width is 118.
  const int dibujo = std::max(int(t.noches_0h.size()) * m.ancho_noche, ancho_de_fecha);
  m.ancho = margen_izquierdo + dibujo + margen_derecho;
  m.alto = margen_superior + t.filas * alto_de_fila + margen_inferior;
  return m;
}

const char* clase_de(celda c) {
  switch (c) {
    case celda::dia:
      return "dia";
    case celda::noche:
      return "noche";
    case celda::luna:
      return "luna";
    case celda::cometa:
      return "cometa";
    case celda::cometa_luna:
      return "cometa-luna";
  }
  return "dia";
}

// The runs of one night's column of the states `dibujar` says, the
// daylight left to the background.
void columna(std::string& s, const temporada& t, const medidas& m, std::size_t k,
             const std::vector<celda>& celdas, bool (*dibujar)(celda)) {
  const int x = margen_izquierdo + int(k) * m.ancho_noche;
  for (int f = 0; f < t.filas;) {
    int g = f;
    while (g < t.filas && celdas[std::size_t(g)] == celdas[std::size_t(f)]) ++g;
    if (dibujar(celdas[std::size_t(f)]))
      s += formato(
          "<rect class=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" "
          "data-desde=\"%.5f\" data-hasta=\"%.5f\"/>\n",
          clase_de(celdas[std::size_t(f)]), x, margen_superior + f * alto_de_fila, m.ancho_noche,
          (g - f) * alto_de_fila, inicio_de_celda(t, k, f), inicio_de_celda(t, k, g));
    f = g;
  }
}

// This test and the next split the states between the shared layer and the comet's; daylight is in
// neither.
bool de_la_noche(celda c) { return c == celda::noche || c == celda::luna; }
bool del_cometa(celda c) { return c == celda::cometa || c == celda::cometa_luna; }

// The night and the Moon, the same under every calendar: drawn once, used
// by each.
void cielo_de_fondo(std::string& s, const temporada& t) {
  const medidas m = medir(t);
  s += "<svg width=\"0\" height=\"0\" style=\"position:absolute\" aria-hidden=\"true\">"
       "<defs><g id=\"cielo\">\n";
  for (std::size_t k = 0; k < t.cielo.size(); ++k) columna(s, t, m, k, t.cielo[k], de_la_noche);
  s += "</g></defs></svg>\n";
}

// The hours down the left side, in the calendar's clock.
void rotulos_de_horas(std::string& s, const temporada& t) {
  for (int f = 0; f < t.filas; ++f) {
    const int desde_mediodia = t.primera_fila + f;
    // Rows are counted from noon, four an hour, so labels fall on even hours whatever the first
    // row. With primera_fila 20 the drawing starts at 17 h, and the first label is at f = 4: 24
    // rows after noon, 18 h.
    if (desde_mediodia % filas_por_rotulo) continue;
    const int hora = (12 + desde_mediodia / 4) % 24;
    const int y = margen_superior + f * alto_de_fila;
    s += formato("<text class=\"hora\" x=\"%d\" y=\"%d\">%02d h</text>\n", margen_izquierdo - 4,
                 y + 4, hora);
  }
}

// The dates along the bottom, every few weeks, none cut at the right edge.
void rotulos_de_fechas(std::string& s, const temporada& t, const medidas& m) {
  const std::size_t cada = noches_por_fecha(m.ancho_noche);
  const int y = margen_superior + t.filas * alto_de_fila;
  for (std::size_t k = 0; k < t.noches_0h.size(); k += cada) {
    const int x = margen_izquierdo + int(k) * m.ancho_noche;
    if (x + ancho_de_fecha > m.ancho) break;
    s += formato("<line class=\"marca\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n", x, y, x,
                 y + 5);
    s += formato("<text class=\"fecha\" x=\"%d\" y=\"%d\">", x, y + 17);
    s += texto_fecha(t.noches_0h[k] + 0.5) + "</text>\n";
  }
}

void calendario(std::string& s, const temporada& t, const calendario_de_cometa& c) {
  const medidas m = medir(t);
  const std::string mejor = texto_fecha(t.noches_0h[c.mejor_noche] + 0.5);
  s += "<section class=\"cometa\" data-mejor-noche=\"" + mejor + "\">\n<h2>" +
       formato("%d ", c.numero) + escapar_html(c.nombre) + " <small>(mejor noche, " + mejor + ": " +
       texto_duracion(c.minutos_mejor / minutos_por_dia) +
       formato(", magnitud %.1f)</small></h2>\n", c.magnitud_mejor);
  s += formato(
      "<svg viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\" role=\"img\" aria-label=\"",
      m.ancho, m.alto);
  s += escapar_html("Calendario de " + c.nombre) + "\">\n";
  s += formato("<rect class=\"dia\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n",
               margen_izquierdo, margen_superior, int(t.noches_0h.size()) * m.ancho_noche,
               t.filas * alto_de_fila);
  s += "<use href=\"#cielo\"/>\n";
  for (std::size_t k = 0; k < c.celdas.size(); ++k) columna(s, t, m, k, c.celdas[k], del_cometa);
  rotulos_de_horas(s, t);
  rotulos_de_fechas(s, t, m);
  s += "</svg>\n</section>\n";
}

constexpr const char* estilo =
    "<style>\n"
    ":root{color-scheme:light dark;--fondo:#fff;--texto:#1a1a1a;--dia:#d9e1ea;--noche:#1d2747;"
    "--luna:#6d7aa3;--cometa:#f2b705;--cometa-luna:#c9a86a}\n"
    "@media (prefers-color-scheme:dark){:root{--fondo:#15171c;--texto:#e4e4e4;--dia:#3b414d}}\n"
    "html.rojo{color-scheme:dark;--fondo:#000;--texto:#d22;--dia:#2a0505;--noche:#120000;--luna:#"
    "3d0b0b;"
    "--cometa:#ff6060;--cometa-luna:#a33030}\n"
    "label.noche{float:right;font-size:13px;padding:.2em .5em;border:1px solid "
    "var(--texto);border-radius:4px}\n"
    "body{font-family:sans-serif;background:var(--fondo);color:var(--texto);margin:1em}\n"
    "svg{width:100%;height:auto;display:block;max-width:120em}\n"
    "svg text{font-size:10px;fill:var(--texto)}\n"
    "text.hora{text-anchor:end}\n"
    ".marca{stroke:var(--texto)}\n"
    ".dia{fill:var(--dia)}.noche{fill:var(--noche)}.luna{fill:var(--luna)}\n"
    ".cometa{fill:var(--cometa)}.cometa-luna{fill:var(--cometa-luna)}\n"
    "section.cometa{margin-bottom:1.5em}\n"
    ".leyenda span{display:inline-block;margin-right:1.2em}\n"
    ".leyenda i{display:inline-block;width:1em;height:1em;vertical-align:middle;margin-right:.3em;"
    "border:1px solid var(--texto)}\n";

// var names a custom property that must be defined in estilo, so that the key shows the same
// colour as the cells.
std::string muestra(const char* var, const char* texto) {
  return formato("<span><i style=\"background:var(%s)\"></i>%s</span>", var, texto);
}

void cabecera(std::string& s, const temporada& t, const datos_de_pagina& d) {
  s += "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       "<title>Temporada de visibilidad</title>\n";
  s += estilo;
  s += estilo_noche_roja;
  s += "\n</style>\n</head>\n<body>\n";
  s += interruptor_noche_roja;
  s += "<h1>Temporada de visibilidad</h1>\n<p>";
  s += "Lugar " + (d.lugar.empty() ? std::string() : escapar_html(d.lugar) + " ") +
       formato("(%.4f, %.4f, %g m); ", t.lugar.latitud, t.lugar.longitud, t.lugar.altura);
  if (!t.noches_0h.empty())
    s += "noches del " + texto_fecha(t.noches_0h.front() + 0.5) + " al " +
         texto_fecha(t.noches_0h.back() + 0.5) + "; ";
  s += formato("altura m\u00ednima %g\u00b0; noche con el Sol bajo %g\u00b0%s.</p>\n<p>Horas: ",
               d.altura_minima, d.crepusculo, d.luna_abajo ? "; s\u00f3lo sin Luna" : "");
  s += t.reloj == "UTC" ? std::string("UTC") : "las de " + escapar_html(t.reloj);
  s += ", de arriba abajo; noches de izquierda a derecha.</p>\n";
  s += "<p class=\"leyenda\">" + muestra("--dia", "d\u00eda y crep\u00fasculo") +
       muestra("--noche", "noche sin Luna") + muestra("--luna", "noche con Luna") +
       muestra("--cometa", "cometa visible") + muestra("--cometa-luna", "cometa visible con Luna") +
       "</p>\n<p class=\"leyenda\">La mejor noche de cada cometa es la de m\u00e1s tiempo sobre la "
       "altura m\u00ednima con el cielo oscuro" +
       (d.luna_abajo ? std::string(" y sin Luna") : std::string()) +
       "; entre dos de igual tiempo, la de magnitud m\u00e1s brillante. Los cometas van del "
       "m\u00e1s brillante al m\u00e1s d\u00e9bil.</p>\n";
}

}  // namespace

std::optional<std::string> pagina_de_temporada(const temporada& t, const datos_de_pagina& d,
                                               std::size_t bytes_maximos) {
  std::string s;
  // Room for the whole page at once, so that it is not copied as it grows;
  // the memory is taken only as it is written.
  s.reserve(std::min(
      bytes_maximos,
      bytes_de_cabecera +
          (t.cometas.size() + 1) * (bytes_por_calendario + t.noches_0h.size() * bytes_por_noche)));
  cabecera(s, t, d);
  if (t.cometas.empty())
    s += "<p>Ning\u00fan cometa tiene ventanas en estas noches.</p>\n";
  else
    cielo_de_fondo(s, t);
  for (const calendario_de_cometa& c : t.cometas) {
    if (s.size() > bytes_maximos) return std::nullopt;
    calendario(s, t, c);
  }
  s += "</body>\n</html>\n";
  if (s.size() > bytes_maximos) return std::nullopt;
  return s;
}

}  // namespace observador
