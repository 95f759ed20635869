#include "graficos/pagina.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>

#include "astro/calendario.h"
#include "dibujo/noche_roja.h"
#include "dibujo/texto.h"
#include "graficos/carta_registro.h"
#include "graficos/graficos.h"
#include "graficos/magnitudes.h"
#include "sesion/hilos.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace dibujo;

namespace graficos {

namespace {

// A page's work counted in listed lines: a comet's stars, sky and charts
// take about what 125 of its lines take (some 0.27 ms against 2.2 us a
// line, docs/velocidad.md). A page of this much work or more, some 4 ms on
// one thread, draws its comets on worker threads (one per core, or
// EFEMERIDES_HILOS): from about ten comets, whatever their lines.
constexpr double lineas_por_cometa = 125;
constexpr double trabajo_para_hilos = 2000;
constexpr std::size_t cometas_por_bloque = 256;

double trabajo_de(std::size_t lineas, std::size_t cometas) {
  return double(lineas) + lineas_por_cometa * double(cometas);
}

// What a page takes, for its text to be reserved once: some 120 bytes a
// listed line (its mark) and 85 KB a comet (its stars, some 420 at 103
// bytes each on the full list's wide charts, its deep-sky objects, its sky
// and its other charts).
constexpr std::size_t bytes_por_linea = 120, bytes_por_cometa = 85000;

// Calls parte(0) to parte(n - 1) on the threads a job of `trabajo`
// (`trabajo_de`) takes; an exception of a part (a failed allocation) is
// thrown again here, once all are done.
void en_hilos(std::size_t n, double trabajo, const std::function<void(std::size_t)>& parte) {
  std::exception_ptr fallo;
  std::mutex cerrojo;
  repartir(n, hilos_para(trabajo, trabajo_para_hilos), [&](std::size_t i) {
    try {
      parte(i);
    } catch (...) {
      const std::lock_guard<std::mutex> l(cerrojo);
      if (!fallo) fallo = std::current_exception();
    }
  });
  if (fallo) std::rethrow_exception(fallo);
}

// Each comet's section is laid out by the browser only when it comes into
// view, so a page of a thousand comets stays responsive. The charts carry
// their light colours as attributes (a finder chart saved alone keeps them);
// the dark theme, the red night theme (html.rojo, set by the switch at the
// top) and the print style override them here. A chart never shrinks below
// nine tenths of its drawn size (its smallest text, 10 units, stays at 9 CSS
// pixels or more): on a narrow screen it scrolls sideways, as the tables do.
constexpr std::string_view estilo =
    "body{font-family:sans-serif;margin:1em 2em;color:#222;background:#fff}"
    "@media (max-width:600px){body{margin:.5em}}"
    "div.tabla{overflow-x:auto;max-width:100%}"
    "div.lamina{overflow-x:auto;max-width:100%}"
    "table{border-collapse:collapse;margin:.5em 0;font-size:13px}"
    "td,th{border:1px solid #bbb;padding:2px 6px;text-align:left;white-space:nowrap}"
    "td.n{text-align:right}"
    "section.cometa{content-visibility:auto;contain-intrinsic-size:auto 1500px;"
    "border-top:1px solid #999;margin-top:1.5em}"
    "svg{display:block;margin:.6em 0;width:100%;max-width:640px;min-width:528px;height:auto}"
    "svg.cielo{max-width:1100px;min-width:684px}"
    "svg:not(.cielo) text{font-size:11px}"
    "label.noche{position:sticky;top:.4em;float:right;z-index:1;margin-left:1em;padding:.2em .5em;"
    "font-size:13px;background:inherit;border:1px solid #999;border-radius:4px}"
    "@media screen and (prefers-color-scheme:dark){"
    "body{background:#111;color:#ddd}td,th{border-color:#555}a{color:#8ab4f8}"
    "svg rect.fondo,svg rect.cielo-fondo,svg:not(.cielo)>rect:first-of-type{fill:#0c0f1c}"
    "svg text{fill:#ddd}svg.cielo .estrellas,svg.cielo .clave{fill:#fff}"
    "svg .reja,svg:not(.cielo) path{stroke:#343a4a}"
    "svg .figura{stroke:#4f6f98}svg .limite{stroke:#5c5c80}svg .via-lactea{stroke:#3a4866}svg "
    ".escala,svg .rumbo{stroke:#ccc}"
    "svg.cielo text.fecha{fill:#9fc0ff}svg.cielo text.constelacion{fill:#8aa0c0}}"
    "@media screen{"
    "html.rojo{color-scheme:dark}html.rojo body{background:#000;color:#d22}"
    "html.rojo a{color:#f44}"
    "html.rojo label.noche{border-color:#600}"
    "html.rojo td,html.rojo th,html.rojo section.cometa{border-color:#500}"
    "html.rojo svg rect.fondo,html.rojo svg rect.cielo-fondo,html.rojo "
    "svg:not(.cielo)>rect:first-of-type"
    "{fill:#000!important;stroke:#500!important}"
    "html.rojo svg text{fill:#c22!important}"
    "html.rojo svg [stroke]{stroke:#801010!important}"
    "html.rojo svg .estrellas,html.rojo svg g.clave{fill:#d01c1c!important}"
    "html.rojo svg .reja{stroke:#3a0606!important}"
    "html.rojo svg .figura,html.rojo svg .limite,html.rojo svg .via-lactea,"
    "html.rojo svg .ecliptica{stroke:#5c0a0a!important}"
    "html.rojo svg .traza,html.rojo svg .cola{stroke:#ff8c8c!important;stroke-width:2.4}"
    "html.rojo svg .marca,html.rojo svg "
    "circle.extremo{fill:#ff8c8c!important;stroke:none!important}"
    "html.rojo svg circle.campo{stroke:#ff8c8c!important}"
    "html.rojo svg .planeta{fill:#d01c1c!important}}"
    "@media print{"
    "body{margin:0}label.noche{display:none}div.tabla,div.lamina{overflow:visible}"
    "section.cometa{content-visibility:visible;break-before:page}"
    "svg{break-inside:avoid;min-width:0}svg.cielo{max-width:none;width:100%;break-after:page}"
    "div.graficos{break-inside:avoid}}";

const linea_tabla& menor_por(const std::vector<linea_tabla>& l, double linea_tabla::*campo) {
  return *std::min_element(l.begin(), l.end(), [campo](const linea_tabla& a, const linea_tabla& b) {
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

// The line where a comet is brightest, by the magnitude the page shows
// (the first of equals).
const linea_tabla& mas_brillante(const std::vector<linea_tabla>& l) {
  return *std::min_element(l.begin(), l.end(), [](const linea_tabla& a, const linea_tabla& b) {
    return magnitud_mostrada(a) < magnitud_mostrada(b);
  });
}

// The drawn comets' numbers in the run, brightest first (the run's order
// among equals).
std::vector<std::size_t> por_brillo(const corrida_registro& corrida, const opciones_pagina& o) {
  std::vector<std::pair<double, std::size_t>> v;
  for (std::size_t k = 0; k < corrida.cometas.size(); ++k)
    if (se_dibuja(corrida, k, o))
      v.push_back({magnitud_mostrada(mas_brillante(corrida.cometas[k].lineas)), k});
  std::stable_sort(v.begin(), v.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> orden;
  for (const auto& x : v) orden.push_back(x.second);
  return orden;
}

std::string cometas(std::size_t n) { return std::to_string(n) + (n == 1 ? " cometa" : " cometas"); }

void agregar_resumen(std::string& s, const corrida_registro& corrida,
                     const std::vector<std::size_t>& orden, const opciones_pagina& o) {
  const bool dos_leyes = con_ley_del_mpc(corrida);
  s += "<div class=\"tabla\"><table "
       "class=\"resumen\">\n<tr><th>Cometa</th><th>L\u00edneas</th><th>Fechas listadas</th>";
  s += dos_leyes ? "<th>Mag. m\u00e1s brillante, ley del MPC</th><th>Mag. de la corrida ese "
                   "d\u00eda</th>"
                 : "<th>Mag. m\u00e1s brillante (la del registro)</th>";
  s += "<th>Fecha de la m\u00e1s brillante</th><th>\u0394 m\u00ednima (UA)</th>"
       "<th>Fecha de la \u0394 m\u00ednima</th></tr>\n";
  for (std::size_t k : orden) {
    const cometa_registro& c = corrida.cometas[k];
    const linea_tabla& brillo = mas_brillante(c.lineas);
    const linea_tabla& cerca = menor_por(c.lineas, &linea_tabla::delta);
    const std::string magnitud = con_decimales(magnitud_mostrada(brillo), 1);
    s += "<tr data-magnitud=\"" + magnitud + "\">";
    celda(s, "<a href=\"#" + ancla(k) + "\">" + escapar_html(c.nombre) + "</a>");
    celda(s, std::to_string(c.lineas.size()), true);
    celda(s, fechas_listadas(c.lineas));
    celda(s, magnitud, true);
    if (dos_leyes) celda(s, con_decimales(brillo.magnitud_corrida, 1), true);
    celda(s, fecha_iso(brillo.fecha));
    celda(s, con_decimales(cerca.delta, 3), true);
    celda(s, fecha_iso(cerca.fecha));
    s += "</tr>\n";
  }
  s += "</table></div>\n";
  std::size_t sin_lineas = 0, fuera = 0;
  for (std::size_t k = 0; k < corrida.cometas.size(); ++k) {
    const bool elegido = o.elegidos.empty() || o.elegidos[k];
    sin_lineas += elegido && corrida.cometas[k].lineas.empty();
    fuera += !corrida.cometas[k].lineas.empty() && !se_dibuja(corrida, k, o);
  }
  if (sin_lineas)
    s += "<p class=\"sin-lineas\">" + cometas(sin_lineas) +
         " de la corrida sin ninguna l\u00ednea listada" +
         (o.elegidos.empty() ? "" : " entre los elegidos") + ".</p>\n";
  if (fuera)
    s += "<p class=\"fuera\">" + cometas(fuera) +
         " con l\u00edneas no se dibujan (no elegidos o m\u00e1s "
         "d\u00e9biles que el l\u00edmite de magnitud).</p>\n";
}

// The perihelion's Julian day as a date and time ("2026-02-05 09:21 TT").
std::string fecha_perihelio(double dia_juliano) {
  if (!std::isfinite(dia_juliano) || std::abs(dia_juliano) > 1e9) return "";
  const double minutos = std::round(dia_juliano * 1440) / 1440;  // to the minute
  const fecha_calendario f = juliana_a_fecha(minutos);
  const double dia = std::floor(f.dia + 1e-9);
  const long m = std::lround((f.dia - dia) * 1440);
  std::string t = formato(" (%s %02ld:%02ld)",
                          fecha_iso({int(f.año), int(f.mes), int(dia), 0}).c_str(), m / 60, m % 60);
  return t;
}

void agregar_elementos(std::string& s, const elementos_registro& e) {
  if (!e.leidos) {
    s += "<p>Sin elementos legibles en su cabecera.</p>\n";
    return;
  }
  const std::pair<const char*, std::string> filas[] = {
      {"T (d\u00eda juliano del perihelio)", e.t + fecha_perihelio(e.dia_juliano_perihelio)},
      {"PERI (argumento del perihelio, \u00b0)", e.peri},
      {"NODO (longitud del nodo, \u00b0)", e.nodo},
      {"INCL (inclinaci\u00f3n, \u00b0)", e.inclina},
      {"EXC (excentricidad)", e.exc},
      {"Q (distancia en el perihelio, UA)", e.q},
      {"H (magnitud absoluta)", e.g}};
  s += "<div class=\"tabla\"><table class=\"elementos\">\n";
  for (const auto& [nombre, valor] : filas) {
    s += "<tr><th>";
    s += nombre;
    s += "</th>";
    celda(s, escapar_html(valor));
    s += "</tr>\n";
  }
  s += "</table></div>\n";
}

// A comet's section; `dos_leyes`: its magnitudes are the MPC law's, beside
// the log's.
void agregar_cometa(std::string& s, const cometa_registro& c, std::size_t k,
                    const opciones_pagina& o, bool dos_leyes) {
  s += "<section class=\"cometa\" id=\"" + ancla(k) + "\">\n<h2>" + escapar_html(c.nombre) +
       "</h2>\n";
  s += "<p>" + std::to_string(c.lineas.size()) +
       " l\u00edneas listadas: " + fechas_listadas(c.lineas) + ".";
  if (!c.lineas.empty()) {
    const linea_tabla& brillo = mas_brillante(c.lineas);
    s += " M\u00e1s brillante el " + fecha_iso(brillo.fecha) + ": magnitud " +
         con_decimales(magnitud_mostrada(brillo), 1) +
         (dos_leyes ? " por la ley del MPC, " + con_decimales(brillo.magnitud_corrida, 1) +
                          " por la de la corrida."
                    : " (la del registro).");
  }
  s += "</p>\n";
  agregar_elementos(s, c.elementos);
  s += "<div class=\"lamina\">\n";
  if (o.cartas)
    s += (*o.cartas)[k];
  else
    agregar_carta(s, c, {o.espejo, std::to_string(k + 1), o.campos_minutos});
  s += "</div>\n<div class=\"lamina graficos\">\n";
  agregar_grafico_magnitud(s, c, o.observadas ? &(*o.observadas)[k] : nullptr, dos_leyes);
  agregar_grafico_distancias(s, c);
  agregar_grafico_elongacion(s, c);
  s += "</div>\n</section>\n";
}

}  // namespace

bool se_dibuja(const corrida_registro& corrida, std::size_t k, const opciones_pagina& o) {
  const cometa_registro& c = corrida.cometas[k];
  return (o.elegidos.empty() || o.elegidos[k]) && !c.lineas.empty() &&
         magnitud_mostrada(mas_brillante(c.lineas)) <= o.limite_magnitud;
}

std::optional<std::string> pagina_corrida(const corrida_registro& corrida, std::size_t numero,
                                          std::string_view nombre_registro,
                                          const opciones_pagina& o) {
  const recuento_corrida n = recuento_de(corrida);
  const std::string titulo =
      "Corrida " + std::to_string(numero) + " de " + escapar_html(std::string(nombre_registro));
  const std::vector<std::size_t> orden = por_brillo(corrida, o);
  std::string s;
  s += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"es\">\n<head>\n"
       "<meta charset=\"utf-8\"/>\n<meta name=\"viewport\" content=\"width=device-width\"/>\n"
       "<title>Efem\u00e9rides: " +
       titulo + "</title>\n<style>";
  s += estilo;
  s += estilo_noche_roja;
  s += "</style>\n</head>\n<body>\n";
  s += interruptor_noche_roja;
  s += "<h1>Efem\u00e9rides ecuatoriales, equinoccio 2000,0: " + titulo + "</h1>\n";
  s += "<p>" + cometas(corrida.cometas.size()) + ", " + std::to_string(n.con_lineas) +
       " con l\u00edneas listadas; " + std::to_string(n.lineas) +
       " l\u00edneas (la corrida empieza en la l\u00ednea " + std::to_string(corrida.numero_linea) +
       " del registro).</p>\n";
  s += "<p class=\"escalas\">Las fechas de la corrida son de tiempo terrestre (TT). ";
  s += escapar_html(ley_de_magnitud(corrida));
  s += "</p>\n";
  agregar_resumen(s, corrida, orden, o);
  // The comets' sections, a block at a time: each section on its own on the
  // worker threads, then the block's in order, so that only one block is
  // held beside the page; on one thread, each written into the page itself.
  s.reserve(std::min(o.bytes_maximos,
                     s.size() + n.lineas * bytes_por_linea + orden.size() * bytes_por_cometa));
  const bool dos_leyes = con_ley_del_mpc(corrida);
  const double trabajo = trabajo_de(n.lineas, orden.size());
  const bool en_uno = hilos_para(trabajo, trabajo_para_hilos) <= 1;
  for (std::size_t desde = 0; desde < orden.size(); desde += cometas_por_bloque) {
    if (s.size() > o.bytes_maximos) return std::nullopt;
    const std::size_t hasta = std::min(orden.size(), desde + cometas_por_bloque);
    if (en_uno) {  // on one thread each section goes straight into the page
      for (std::size_t i = desde; i < hasta && s.size() <= o.bytes_maximos; ++i)
        agregar_cometa(s, corrida.cometas[orden[i]], orden[i], o, dos_leyes);
      continue;
    }
    std::vector<std::string> secciones(hasta - desde);
    en_hilos(secciones.size(), trabajo, [&](std::size_t i) {
      agregar_cometa(secciones[i], corrida.cometas[orden[desde + i]], orden[desde + i], o,
                     dos_leyes);
    });
    for (const std::string& seccion : secciones) s += seccion;
  }
  s += "</body>\n</html>\n";
  if (s.size() > o.bytes_maximos) return std::nullopt;
  return s;
}

std::vector<std::string> cartas_corrida(const corrida_registro& corrida, const opciones_pagina& o) {
  std::vector<std::size_t> numeros;  // of the comets drawn, in the run
  std::size_t lineas = 0;
  for (std::size_t k = 0; k < corrida.cometas.size(); ++k)
    if (se_dibuja(corrida, k, o)) numeros.push_back(k), lineas += corrida.cometas[k].lineas.size();
  std::vector<std::string> v(corrida.cometas.size());
  en_hilos(numeros.size(), trabajo_de(lineas, numeros.size()), [&](std::size_t i) {
    const std::size_t k = numeros[i];
    agregar_carta(v[k], corrida.cometas[k], {o.espejo, std::to_string(k + 1), o.campos_minutos});
  });
  return v;
}

std::string nombre_de_carta(std::size_t k) { return ancla(k) + ".svg"; }

std::string archivo_de_carta(std::string_view carta) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += carta;
  return s;
}

}  // namespace graficos
