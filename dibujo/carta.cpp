#include "dibujo/carta.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "astro/calendario.h"
#include "astro/constantes.h"
#include "astro/constelaciones.h"
#include "astro/sol.h"
#include "cielo/constantes.h"
#include "cielo/esfera.h"
#include "dibujo/archivo_estrellas.h"
#include "dibujo/carta_lineas.h"
#include "dibujo/carta_marco.h"
#include "dibujo/carta_objetos.h"
#include "dibujo/cielo_datos.h"
#include "dibujo/colocacion.h"
#include "dibujo/planetas.h"
#include "dibujo/proyeccion.h"
#include "dibujo/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace dibujo {

namespace {

constexpr double holgura_campo = 0.12;  // of the track's half extent, kept free on each side
constexpr double radio_gnomonica_grados =
    35;  // a track reaching further from the centre goes stereographic
// The stars' limit follows the field's height: the star file's (V 11) to 3
// degrees high, then 5 magnitudes brighter for every tenfold of height
// (the count of stars a field holds growing some 2.5 times a magnitude, as
// the square of the height), never brighter than magnitude 4; a chart
// taller than campo_hondo_grados draws no more than estrellas_maximas, its
// limit brought up by whole tenths in the Milky Way's densest fields. The
// legend gives the limit, and every star of the file to it is drawn.
constexpr double magnitud_limite = 11;
constexpr double campo_hondo_grados = 3;
constexpr double magnitud_mas_brillante = 4;
// Galaxies, clusters and nebulae to two magnitudes past the stars, and to 12
// at most (the object file's); the Messier objects always.
constexpr double magnitud_objetos = 12, objetos_mas_que_estrellas = 2;
constexpr std::size_t objetos_rotulados = 12;     // besides the Messier objects, the brightest
constexpr std::size_t nombres_de_estrellas = 10;  // the brightest named stars labelled
constexpr double via_lactea_desde_grados = 15;    // a field of this radius or more draws it

constexpr double tamaño_texto = 11, tamaño_titulo = 13, tamaño_leyenda = 10, tamaño_reja = 10;
constexpr double tamaño_objeto = 10;
constexpr double largo_flecha_px = 44;
constexpr double largo_rumbo_px = 22, rumbo_desde_borde_px = 40;  // the north-east arrows
constexpr double radio_planeta_px = 4.5;
constexpr std::size_t fechas_de_planetas = 8;  // the dates of a track the planets are sought at

void num(std::string& s, double v) { agregar_decimal(s, v, 1); }

// ---- the field ----------------------------------------------------------

// The mean of the track's directions `d`, or its first place `l` when they
// spread round the sphere.
lugar_cielo centro_medio(const std::vector<lugar_cielo>& l, const std::vector<vector3>& d) {
  double x = 0, y = 0, z = 0;
  for (const vector3& q : d) x += q.x, y += q.y, z += q.z;
  const double n = std::sqrt(x * x + y * y + z * z);
  if (n < 0.2 * double(d.size())) return l.front();
  return {std::fmod(en_grados(std::atan2(y, x)) + 360, 360.0), en_grados(std::asin(z / n))};
}

struct extension {
  double xi0 = 0, xi1 = 0, eta0 = 0, eta1 = 0;
};

extension extension_en_plano(const proyeccion& p, const std::vector<vector3>& d) {
  extension e{1e9, -1e9, 1e9, -1e9};
  for (const vector3& q : d) {
    double xi, eta;
    if (!al_plano(p, q, xi, eta)) continue;
    e.xi0 = std::min(e.xi0, xi), e.xi1 = std::max(e.xi1, xi);
    e.eta0 = std::min(e.eta0, eta), e.eta1 = std::max(e.eta1, eta);
  }
  if (e.xi0 > e.xi1) e = {};
  return e;
}

// The projection of the chart of the track's places `l` (directions `d`):
// the centre moved once to the middle of the track's extent on the plane,
// the scale fitting that extent (with its margin) in the frame, but no
// field smaller than campo_minimo_grados high.
proyeccion proyeccion_de_carta(const std::vector<lugar_cielo>& l, const std::vector<vector3>& d,
                               bool espejo) {
  lugar_cielo c = centro_medio(l, d);
  const vector3 dc = direccion_de(c.ar_grados, c.dec_grados);
  double coseno_lejos = 1;
  for (const vector3& q : d) coseno_lejos = std::min(coseno_lejos, escalar(dc, q));
  const double lejos = en_grados(std::acos(std::clamp(coseno_lejos, -1.0, 1.0)));
  const tipo_proyeccion tipo =
      lejos > radio_gnomonica_grados ? tipo_proyeccion::estereografica : tipo_proyeccion::gnomonica;
  const double cx = (marco_cielo.x0 + marco_cielo.x1) / 2,
               cy = (marco_cielo.y0 + marco_cielo.y1) / 2;
  proyeccion p = hacer_proyeccion(tipo, c.ar_grados, c.dec_grados, 1, cx, cy, espejo);
  extension e = extension_en_plano(p, d);
  del_plano(p, (e.xi0 + e.xi1) / 2, (e.eta0 + e.eta1) / 2, c.ar_grados, c.dec_grados);
  p = hacer_proyeccion(tipo, c.ar_grados, c.dec_grados, 1, cx, cy, espejo);
  e = extension_en_plano(p, d);
  const double medio_minimo = std::tan(en_radianes(campo_minimo_grados / 2));
  const double mx = std::max(std::max(-e.xi0, e.xi1) * (1 + holgura_campo), medio_minimo);
  const double my = std::max(std::max(-e.eta0, e.eta1) * (1 + holgura_campo), medio_minimo);
  const double escala = std::min((marco_cielo.x1 - marco_cielo.x0) / 2 / mx,
                                 (marco_cielo.y1 - marco_cielo.y0) / 2 / my);
  return hacer_proyeccion(tipo, c.ar_grados, c.dec_grados, escala, cx, cy, espejo);
}

// The gnomonic projection centred on `c`, the frame `campo_grados` high.
proyeccion proyeccion_centrada(const lugar_cielo& c, double campo_grados, bool espejo) {
  const double cx = (marco_cielo.x0 + marco_cielo.x1) / 2,
               cy = (marco_cielo.y0 + marco_cielo.y1) / 2;
  const double escala =
      (marco_cielo.y1 - marco_cielo.y0) / 2 / std::tan(en_radianes(campo_grados / 2));
  return hacer_proyeccion(tipo_proyeccion::gnomonica, c.ar_grados, c.dec_grados, escala, cx, cy,
                          espejo);
}

// The angular distance from the centre to the frame's farthest corner.
double radio_del_campo(const proyeccion& p) {
  double r = 0;
  for (double x : {marco_cielo.x0, marco_cielo.x1})
    for (double y : {marco_cielo.y0, marco_cielo.y1}) {
      double a, d;
      del_plano(p, (p.espejo ? x - p.cx : p.cx - x) / p.escala, (p.cy - y) / p.escala, a, d);
      r = std::max(r, separacion_grados(p.ar0_grados, p.dec0_grados, a, d));
    }
  return r;
}

// The angular width of the frame across its middle, degrees.
double ancho_del_campo(const proyeccion& p) {
  double a0, d0, a1, d1;
  del_plano(p, (p.cx - marco_cielo.x0) / p.escala, 0, a0, d0);
  del_plano(p, (p.cx - marco_cielo.x1) / p.escala, 0, a1, d1);
  return separacion_grados(a0, d0, a1, d1);
}

// The angular height of the frame across its middle, degrees.
double alto_del_campo(const proyeccion& p) {
  double a0, d0, a1, d1;
  del_plano(p, 0, (p.cy - marco_cielo.y0) / p.escala, a0, d0);
  del_plano(p, 0, (p.cy - marco_cielo.y1) / p.escala, a1, d1);
  return separacion_grados(a0, d0, a1, d1);
}

// The stars' limit of a field `alto_grados` high, a whole tenth.
double limite_de_estrellas(double alto_grados) {
  if (alto_grados <= campo_hondo_grados + 1e-9) return magnitud_limite;
  const double m = magnitud_limite - 5 * std::log10(alto_grados / campo_hondo_grados);
  return std::max(magnitud_mas_brillante, std::floor(m * 10 + 1e-9) / 10);
}

// The stars' epoch: the chosen mark's instant, else the middle of the
// track's; Julian years after J2000.
double anos_de_la_carta(const camino_carta& c, const opciones_carta& o) {
  const double dia =
      o.elegida ? c.marcas[*o.elegida].fecha.dia_juliano
                : (c.marcas.front().fecha.dia_juliano + c.marcas.back().fecha.dia_juliano) / 2;
  return anos_desde_j2000(dia);
}

// ---- texts --------------------------------------------------------------

// The light theme's look of each class of text, as attributes, so that a
// chart saved alone looks as the page shows it (the page's dark and night
// themes override them).
const char* aspecto_de(const std::string& clase) {
  static constexpr std::pair<const char*, const char*> aspectos[] = {
      {"titulo", " font-weight=\"bold\""},
      {"fecha", " fill=\"#1f3f7f\""},
      {"fecha extremo", " fill=\"#1f3f7f\" font-weight=\"bold\""},
      {"constelacion", " fill=\"#5a6f8a\" font-style=\"italic\""},
      {"reja-ar", " fill=\"#777\""},
      {"reja-dec", " fill=\"#777\""},
      {"dso-nombre", " fill=\"#8a3324\""},
      {"estrella-nombre", " fill=\"#333\" font-style=\"italic\""},
      {"campo", " fill=\"#2a7a2a\""},
      {"luna-nombre", " fill=\"#7a6a10\""},
      {"planeta-nombre", " fill=\"#8a4a00\""},
      {"rumbo", " fill=\"#333\" font-weight=\"bold\""},
  };
  for (const auto& [nombre, aspecto] : aspectos)
    if (clase == nombre) return aspecto;
  return "";
}

void agregar_texto(std::string& s, const texto_colocado& t) {
  s += "<text class=\"";
  s += t.clase;
  s += '"';
  s += aspecto_de(t.clase);
  s += " x=\"";
  num(s, t.sitio.x);
  s += "\" y=\"";
  num(s, t.sitio.y);
  s += "\" text-anchor=\"";
  s += t.sitio.ancla;
  s += "\" font-size=\"";
  num(s, t.tamaño);
  s += "\">";
  s += escapar_html(t.texto);
  s += "</text>\n";
}

texto_a_colocar texto_en(std::string texto, double tamaño, std::string clase,
                         std::vector<sitio_texto> sitios, bool evitar = true) {
  return {std::move(texto), tamaño, std::move(clase), std::move(sitios), evitar};
}

// The places around a point for its label: right, left, above, below, then
// the same further out.
std::vector<sitio_texto> alrededor(punto p, double tamaño) {
  std::vector<sitio_texto> v;
  for (double lejos : {1.0, 2.2, 3.6}) {
    const double dx = 7 * lejos, arriba = -5 * lejos, abajo = tamaño + 3 * lejos;
    v.push_back({p.x + dx, p.y + arriba, "start"});
    v.push_back({p.x - dx, p.y + arriba, "end"});
    v.push_back({p.x + dx, p.y + abajo, "start"});
    v.push_back({p.x - dx, p.y + abajo, "end"});
    v.push_back({p.x, p.y + arriba - 3 * lejos, "middle"});
    v.push_back({p.x, p.y + abajo + 3 * lejos, "middle"});
  }
  return v;
}

caja caja_de_punto(punto p, double radio) {
  return {p.x - radio, p.y - radio, p.x + radio, p.y + radio};
}

// The track as obstacles: small boxes every few pixels along it.
void agregar_obstaculos_de_traza(colocacion& z, const std::vector<punto>& p,
                                 const std::vector<char>& ok, const std::vector<char>& sigue) {
  constexpr double paso_px = 4, medio_px = 2;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (!ok[i] || !ok[i - 1] || !sigue[i]) continue;
    const double dx = p[i].x - p[i - 1].x, dy = p[i].y - p[i - 1].y;
    const double largo = std::sqrt(dx * dx + dy * dy);
    const int n = std::min(1000, int(largo / paso_px));
    for (int k = 1; k <= n; ++k) {
      const double t = double(k) / (n + 1);
      z.agregar_obstaculo(caja_de_punto(
          {p[i - 1].x + t * (p[i].x - p[i - 1].x), p[i - 1].y + t * (p[i].y - p[i - 1].y)},
          medio_px));
    }
  }
}

// fecha_iso's text ("2027-03-01"), by whole-number arithmetic for the years
// 0 to 9999, the many marks' dates.
void agregar_fecha(std::string& t, const fecha_civil& f) {
  if (f.año < 0 || f.año > 9999 || f.mes < 1 || f.mes > 99 || f.dia < 0 || f.dia > 99) {
    t += fecha_iso(f);
    return;
  }
  const char c[10] = {char('0' + f.año / 1000),
                      char('0' + f.año / 100 % 10),
                      char('0' + f.año / 10 % 10),
                      char('0' + f.año % 10),
                      '-',
                      char('0' + f.mes / 10),
                      char('0' + f.mes % 10),
                      '-',
                      char('0' + f.dia / 10),
                      char('0' + f.dia % 10)};
  t.append(c, sizeof c);
}

// Appends "2027-03-01, 19h40.5m +44°20′, mag 8.3": a mark's date, place (to a
// tenth of a minute of time and to the minute of arc) and magnitude.
void agregar_titulo_de_marca(std::string& t, const marca_carta& l) {
  agregar_fecha(t, l.fecha);
  if (!l.hora.empty()) t += ' ', t += l.hora;
  t += ", ";
  long decimas = std::lround(l.ar_horas * 600);  // tenths of a minute of time
  decimas %= 24 * 600;
  agregar_decimal(t, double(decimas / 600), 0);
  t += 'h';
  if (decimas % 600 < 100) t += '0';
  agregar_decimal(t, double(decimas % 600) / 10, 1);
  const long minutos = std::lround(std::abs(l.dec_grados) * 60);
  t += l.dec_grados < 0 && minutos ? "m -" : "m +";
  agregar_decimal(t, double(minutos / 60), 0);
  t += "\u00b0";
  if (minutos % 60 < 10) t += '0';
  agregar_decimal(t, double(minutos % 60), 0);
  t += "\u2032, mag ";
  agregar_decimal(t, l.magnitud, 1);
}

// "02-01": the ISO date without its year.
std::string mes_y_dia(const fecha_civil& f) {
  const std::string t = fecha_iso(f);
  return t.substr(t.size() - 5);
}

// The marks whose dates (or hours) are offered as labels: the first, the
// last, and each mark a whole step of days (of hours, for the marks of one
// night) after the last offered, the step chosen for at most some twelve
// labels.
std::vector<std::size_t> lineas_con_fecha(const std::vector<marca_carta>& l) {
  const bool de_horas = !l.front().hora.empty();
  const double tramo = std::abs(l.back().fecha.dia_juliano - l.front().fecha.dia_juliano);
  const double paso = de_horas
                          ? paso_para(tramo * 24, {1, 2, 3, 4, 6, 12}, 12) / 24
                          : paso_para(tramo, {1, 2, 5, 7, 10, 15, 30, 60, 90, 180, 365, 730}, 12);
  std::vector<std::size_t> v = {0};
  for (std::size_t i = 1; i + 1 < l.size(); ++i)
    if (std::abs(l[i].fecha.dia_juliano - l[v.back()].fecha.dia_juliano) >=
        paso - (de_horas ? 1e-6 : 1e-9))
      v.push_back(i);
  if (l.size() > 1) v.push_back(l.size() - 1);
  return v;
}

// The Sun's right ascension and declination (degrees, 2000.0) on a Julian day.
lugar_cielo lugar_del_sol(double dia_juliano) {
  const lugar_sol s = coordenadas_del_sol(dia_juliano);
  const double l = std::atan2(s.y_ecliptica, s.x_ecliptica), e = en_radianes(oblicuidad_2000);
  return {std::fmod(en_grados(std::atan2(std::sin(l) * std::cos(e), std::cos(l))) + 360, 360.0),
          en_grados(std::asin(std::sin(l) * std::sin(e)))};
}

// A bar of a round number of degrees, near a fifth of the frame's width.
double grados_de_barra(double px_por_grado) {
  const double objetivo = (marco_cielo.x1 - marco_cielo.x0) / 5 / px_por_grado;
  double mejor = 0.5;
  for (double g : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 45.0})
    if (g <= objetivo) mejor = g;
  return mejor;
}

std::string grados_texto(double g) {
  std::string t;
  agregar_fijo(t, g, g < 1 ? 1 : 0);
  return t + "\u00b0";
}

const char* nombre_proyeccion(tipo_proyeccion t) {
  return t == tipo_proyeccion::gnomonica ? "gnomonica" : "estereografica";
}

// The comet's track, one polyline per run of places that project and
// follow each other (`sigue`: the line is in the same stretch of the run's
// dates as the one before).
std::vector<std::vector<punto>> tramos_de_traza(const std::vector<punto>& p,
                                                const std::vector<char>& ok,
                                                const std::vector<char>& sigue) {
  std::vector<std::vector<punto>> v;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (!ok[i]) continue;
    if (i == 0 || !ok[i - 1] || !sigue[i]) v.emplace_back();
    v.back().push_back(p[i]);
  }
  return v;
}

// What the steps of one chart share: the comet, the projection and the
// field, the track's pixels (and which of its places project), and the
// placement of the texts.
struct carta_en_curso {
  const camino_carta& c;
  const opciones_carta& o;
  std::vector<lugar_cielo> camino;  // the listed places, degrees
  proyeccion p;
  double radio = 0;          // the field's, degrees
  double coseno_fuera = -2;  // a place of a lesser cosine from the centre is surely outside
  std::vector<punto> puntos;
  std::vector<char> ok;
  std::vector<char> sigue;  // the line follows the one before, in one stretch of dates
  colocacion z{ancho_carta, alto_carta};
  std::vector<texto_a_colocar> textos_campo;  // the eyepiece fields' labels, placed with the others

  carta_en_curso(const camino_carta& cometa, const opciones_carta& opciones)
      : c(cometa), o(opciones) {
    std::vector<vector3> d;
    for (const marca_carta& x : c.marcas) {
      camino.push_back({x.ar_horas * grados_por_hora, x.dec_grados});
      d.push_back(direccion_de(camino.back().ar_grados, camino.back().dec_grados));
    }
    p = o.elegida ? proyeccion_centrada(camino[*o.elegida], o.campo_grados, o.espejo)
                  : proyeccion_de_carta(camino, d, o.espejo);
    radio = radio_del_campo(p);
    if (radio + 0.01 < 180) coseno_fuera = std::cos(en_radianes(radio + 0.01));
    puntos.resize(camino.size());
    ok.resize(camino.size());
    for (std::size_t i = 0; i < camino.size(); ++i)
      ok[i] = proyectar(p, d[i], puntos[i].x, puntos[i].y);
    sigue.assign(camino.size(), 1);
    for (std::size_t i : c.inicios_de_tramos) sigue[i] = 0;
    z.marco = {1, 1, ancho_carta - 1, alto_carta - 1};
  }
};

// The <svg> element's opening with its data- attributes, the clip path of
// the frame, the backgrounds, and the opening of the clipped group.
void abrir_carta(std::string& s, const carta_en_curso& k) {
  const proyeccion& p = k.p;
  const std::string clip = "marco-" + k.o.identificador;
  std::string t = formato(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cielo\" data-lineas=\"%zu\" "
      "data-ar=\"%.6f\" data-dec=\"%.6f\" data-proyeccion=\"%s\" data-escala=\"%.4f\" "
      "data-x=\"%.1f\" data-y=\"%.1f\" data-espejo=\"%d\" viewBox=\"0 0 %g %g\" "
      "width=\"100%%\" font-family=\"sans-serif\" role=\"img\" aria-label=\"",
      k.c.marcas.size(), p.ar0_grados / grados_por_hora, p.dec0_grados, nombre_proyeccion(p.tipo),
      p.escala, p.cx, p.cy, k.o.espejo ? 1 : 0, ancho_carta, alto_carta);
  s += t;
  s += escapar_html("Carta del cielo: " + k.c.nombre);
  s += "\">\n";
  t = formato(
      "<defs><clipPath id=\"%s\"><rect x=\"%g\" y=\"%g\" width=\"%g\" "
      "height=\"%g\"/></clipPath></defs>\n"
      "<rect class=\"fondo\" x=\"0\" y=\"0\" width=\"%g\" height=\"%g\" fill=\"#fff\"/>\n"
      "<rect class=\"cielo-fondo\" x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"#fff\" "
      "stroke=\"#666\"/>\n<g clip-path=\"url(#%s)\">\n",
      clip.c_str(), marco_cielo.x0, marco_cielo.y0, marco_cielo.x1 - marco_cielo.x0,
      marco_cielo.y1 - marco_cielo.y0, ancho_carta, alto_carta, marco_cielo.x0, marco_cielo.y0,
      marco_cielo.x1 - marco_cielo.x0, marco_cielo.y1 - marco_cielo.y0, clip.c_str());
  s += t;
}

// The grid, the ecliptic, the boundaries and the figures, under the stars.
void agregar_lineas_del_cielo(std::string& s, const carta_en_curso& k, const reja& r) {
  const proyeccion& p = k.p;
  std::string d;
  const double paso = paso_denso(k.radio), recto = paso_recto(p, k.radio);
  for (double a : r.ars) agregar_tramos(d, p, meridiano(a, p, k.radio), false, recto, k.radio);
  for (double g : r.decs) agregar_tramos(d, p, paralelo(g, p, k.radio, r), false, paso, k.radio);
  agregar_camino(s, "reja", "stroke=\"#c8c8c8\" stroke-width=\"0.7\"", d);
  d.clear();
  agregar_tramos(d, p, linea_ecliptica().puntos, linea_ecliptica().direcciones, true, recto,
                 k.radio);
  agregar_camino(s, "ecliptica", "stroke=\"#d9892b\" stroke-width=\"1\" stroke-dasharray=\"6 3\"",
                 d);
  const cielo_catalogo& cielo = cielo_incorporado();
  agregar_lineas(s, p, cielo.limites, k.radio, false, "limite",
                 "stroke=\"#9a9ac0\" stroke-width=\"0.7\" stroke-dasharray=\"2 3\"");
  agregar_lineas(s, p, cielo.figuras, k.radio, true, "figura",
                 "stroke=\"#7fa7d0\" stroke-width=\"1\"");
  if (k.radio >= via_lactea_desde_grados)
    agregar_lineas(s, p, cielo.via_lactea, k.radio, true, "via-lactea",
                   "stroke=\"#a8bcd6\" stroke-width=\"1.2\"");
}

// The track, and a mark for every line that projects (larger where a date
// is offered, larger still and coloured at the first and the last); each
// is an obstacle to the texts.
void agregar_traza_y_marcas(std::string& s, carta_en_curso& k, const std::vector<char>& con_fecha) {
  for (const std::vector<punto>& tramo : tramos_de_traza(k.puntos, k.ok, k.sigue)) {
    agregar_polilinea(
        s, "class=\"traza camino\" fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"1.5\"", tramo,
        num);
  }
  agregar_obstaculos_de_traza(k.z, k.puntos, k.ok, k.sigue);
  const std::vector<marca_carta>& l = k.c.marcas;
  s += "<g class=\"marcas\" fill=\"#1f5fbf\">\n";
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!k.ok[i]) continue;
    const bool extremo = i == 0 || i + 1 == l.size(), elegida = k.o.elegida == i;
    const double radio_marca = elegida ? 5.5 : extremo ? 4 : con_fecha[i] ? 3 : 1.6;
    s += elegida ? "<circle class=\"marca elegida\" stroke=\"#000\" cx=\""
                 : "<circle class=\"marca\" cx=\"";
    num(s, k.puntos[i].x);
    s += "\" cy=\"";
    num(s, k.puntos[i].y);
    s += "\" r=\"";
    num(s, radio_marca);
    if (elegida)
      s += "\" fill=\"#f39c12";
    else if (extremo)
      s += i == 0 ? "\" fill=\"#2a9d3a" : "\" fill=\"#c0392b";
    s += "\"><title>";
    agregar_titulo_de_marca(s, l[i]);  // digits and signs: nothing to escape
    s += "</title></circle>\n";
    k.z.agregar_obstaculo(caja_de_punto(k.puntos[i], radio_marca + 1));
  }
  s += "</g>\n";
}

// The mark the arrow and the eyepiece fields go to: the chosen one, else
// the one where the comet is brightest (the first of equals).
std::size_t indice_principal(const carta_en_curso& k) {
  if (k.o.elegida) return *k.o.elegida;
  const std::vector<marca_carta>& l = k.c.marcas;
  return std::size_t(std::min_element(l.begin(), l.end(),
                                      [](const marca_carta& a, const marca_carta& b) {
                                        return a.magnitud < b.magnitud;
                                      }) -
                     l.begin());
}

// The eyepiece fields asked for: a circle of each diameter (minutes of arc)
// about the brightest mark, labelled beside it (above it where it is free).
void agregar_campos(std::string& s, carta_en_curso& k) {
  if (k.o.campos_minutos.empty()) return;
  const std::size_t i = indice_principal(k);
  if (!k.ok[i]) return;
  const lugar_cielo& q = k.camino[i];
  const punto a = k.puntos[i];
  for (double minutos : k.o.campos_minutos) {
    lugar_cielo borde;
    desplazar(q.ar_grados, q.dec_grados, 0, minutos / 120, borde.ar_grados, borde.dec_grados);
    punto b;
    if (!proyectar(k.p, borde.ar_grados, borde.dec_grados, b.x, b.y)) continue;
    const double r = std::hypot(b.x - a.x, b.y - a.y);
    s += "<circle class=\"campo\" fill=\"none\" stroke=\"#2a9d3a\" stroke-width=\"1.2\" cx=\"";
    num(s, a.x), s += "\" cy=\"", num(s, a.y), s += "\" r=\"", num(s, r);
    s += "\" data-minutos=\"";
    agregar_decimal(s, minutos, 3);
    s += "\"/>\n";
    std::string t = "campo ";
    agregar_fijo(t, minutos, minutos == std::round(minutos) ? 0 : 1);
    std::vector<sitio_texto> sitios;
    for (double mas : {0.0, 12.0, 24.0}) {  // on the circle, then further out
      const double d = r + mas, e = d * 0.72;
      sitios.insert(sitios.end(), {{a.x, a.y - d - 3, "middle"},
                                   {a.x, a.y + d + 12, "middle"},
                                   {a.x + e + 2, a.y - e - 2, "start"},
                                   {a.x - e - 2, a.y - e - 2, "end"},
                                   {a.x + d + 3, a.y + 4, "start"},
                                   {a.x - d - 3, a.y + 4, "end"},
                                   {a.x + e + 2, a.y + e + 11, "start"},
                                   {a.x - e - 2, a.y + e + 11, "end"}});
    }
    k.textos_campo.push_back(texto_en(t + "\u2032", tamaño_reja, "campo", std::move(sitios)));
  }
}

// The arrow along the tail at the brightest line: from the comet toward the
// position angle opposite the Sun's, largo_flecha_px long; an obstacle to
// the texts.
void agregar_cola(std::string& s, carta_en_curso& k) {
  const std::vector<marca_carta>& l = k.c.marcas;
  const std::size_t i = indice_principal(k);
  if (!k.ok[i]) return;
  const lugar_cielo sol = lugar_del_sol(l[i].fecha.dia_juliano);
  const lugar_cielo& q = k.camino[i];
  const double angulo = std::fmod(
      angulo_de_posicion(q.ar_grados, q.dec_grados, sol.ar_grados, sol.dec_grados) + 180, 360.0);
  lugar_cielo lejos;  // 5 px along the angle, for the arrow's direction on the plane
  desplazar(q.ar_grados, q.dec_grados, angulo, 5 / (k.p.escala * en_radianes(1)), lejos.ar_grados,
            lejos.dec_grados);
  punto b;
  if (!proyectar(k.p, lejos.ar_grados, lejos.dec_grados, b.x, b.y)) return;
  const punto a = k.puntos[i];
  const double n = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  if (!(n > 0)) return;
  const double ux = (b.x - a.x) / n, uy = (b.y - a.y) / n;
  const punto f{a.x + ux * largo_flecha_px, a.y + uy * largo_flecha_px};
  const punto i0{a.x + ux * 7, a.y + uy * 7};
  s += "<path class=\"cola\" fill=\"none\" stroke=\"#8e44ad\" stroke-width=\"1.5\" d=\"M";
  num(s, i0.x), s += ' ', num(s, i0.y), s += 'L', num(s, f.x), s += ' ', num(s, f.y);
  s += 'M';
  num(s, f.x - 7 * ux + 4 * uy), s += ' ', num(s, f.y - 7 * uy - 4 * ux);
  s += 'L', num(s, f.x), s += ' ', num(s, f.y);
  s += 'L', num(s, f.x - 7 * ux - 4 * uy), s += ' ', num(s, f.y - 7 * uy + 4 * ux);
  s += "\"><title>";
  std::string titulo = "Cola el " + fecha_iso(l[i].fecha) + ": \u00e1ngulo de posici\u00f3n ";
  agregar_fijo(titulo, std::fmod(std::round(angulo), 360.0), 0);
  s += escapar_html(titulo + "\u00b0, opuesto al Sol");
  s += "</title></path>\n";
  for (double t = 0.2; t <= 1.0001; t += 0.2)
    k.z.agregar_obstaculo(
        caja_de_punto({a.x + ux * largo_flecha_px * t, a.y + uy * largo_flecha_px * t}, 4));
}

// The Moon, when it reaches the frame: a disc of its apparent size (4 px at
// least), an obstacle to the texts; returns its label, to offer.
std::vector<sitio_texto> junto_a(punto p, double rx, double ry, double tamaño);

std::optional<texto_a_colocar> agregar_luna(std::string& s, carta_en_curso& k) {
  if (!k.o.luna) return std::nullopt;
  const luna_carta& m = *k.o.luna;
  punto q, b;
  lugar_cielo borde;
  desplazar(m.ar_grados, m.dec_grados, 0, m.radio_grados, borde.ar_grados, borde.dec_grados);
  if (separacion_grados(k.p.ar0_grados, k.p.dec0_grados, m.ar_grados, m.dec_grados) >
          k.radio + m.radio_grados ||
      !proyectar(k.p, m.ar_grados, m.dec_grados, q.x, q.y) ||
      !proyectar(k.p, borde.ar_grados, borde.dec_grados, b.x, b.y))
    return std::nullopt;
  const double r = std::max(4.0, std::hypot(b.x - q.x, b.y - q.y));
  if (q.x + r < marco_cielo.x0 || q.x - r > marco_cielo.x1 || q.y + r < marco_cielo.y0 ||
      q.y - r > marco_cielo.y1)
    return std::nullopt;
  char t[320];
  std::snprintf(
      t, sizeof t,
      "<circle class=\"luna\" fill=\"#f3e7a8\" stroke=\"#a08a30\" stroke-width=\"1\" cx=\"%.1f\" "
      "cy=\"%.1f\" r=\"%.1f\" data-ar=\"%.6f\" data-dec=\"%.6f\"><title>Luna</title></circle>\n",
      q.x, q.y, r, m.ar_grados / grados_por_hora, m.dec_grados);
  s += t;
  k.z.agregar_obstaculo(caja_de_punto(q, std::min(r, 60.0)));
  return texto_en("Luna", tamaño_texto, "luna-nombre", junto_a(q, r, r, tamaño_texto));
}

// The planets in the frame: on a chart about one mark, at its instant; on
// a chart of a track, each at the one of some fechas_de_planetas dates of
// the track (evenly spread, the main mark's among them) where it comes
// nearest the comet, labelled with that date. A disc each, an obstacle to
// the texts; returns their names, to offer.
std::vector<texto_a_colocar> agregar_planetas(std::string& s, carta_en_curso& k) {
  const std::vector<marca_carta>& l = k.c.marcas;
  const std::size_t principal = indice_principal(k);
  std::vector<std::size_t> fechas;
  if (!k.o.elegida && l.size() > 1)
    for (std::size_t n = 0; n < fechas_de_planetas; ++n)
      fechas.push_back(n * (l.size() - 1) / (fechas_de_planetas - 1));
  std::sort(fechas.begin(), fechas.end());
  fechas.erase(std::unique(fechas.begin(), fechas.end()), fechas.end());
  double dias = 0;  // from the main mark to the farthest date sought
  for (std::size_t i : fechas)
    dias = std::max(dias, std::abs(l[i].fecha.dia_juliano - l[principal].fecha.dia_juliano));
  std::vector<vector3> cometa(l.size());  // the comet's directions at the dates sought
  for (std::size_t i : fechas)
    cometa[i] = direccion_de(k.camino[i].ar_grados, k.camino[i].dec_grados);
  const vector3 centro = direccion_de(k.p.ar0_grados, k.p.dec0_grados);
  std::vector<planeta_dibujado> cercanos;
  std::vector<std::size_t> fechas_de_cercanos;
  for (int n = 0; n < planetas_dibujados; ++n) {
    const std::optional<planeta_dibujado> p = planeta_en(n, l[principal].fecha.dia_juliano);
    if (!p) continue;
    std::size_t mejor = principal;
    // The date of the least separation, by the cosines of the places without
    // the light time; a planet that cannot reach the frame at any of the
    // dates is left at the main mark's.
    if (separacion_grados(centro, p->d) <= k.radio + movimiento_maximo_grados_dia(n) * dias) {
      double coseno = escalar(
          direccion_de(k.camino[principal].ar_grados, k.camino[principal].dec_grados), p->d);
      for (std::size_t i : fechas)
        if (const std::optional<vector3> q = direccion_sin_luz(n, l[i].fecha.dia_juliano);
            q && escalar(cometa[i], *q) > coseno)
          coseno = escalar(cometa[i], *q), mejor = i;
    }
    const std::optional<planeta_dibujado> q =
        mejor == principal ? p : planeta_en(n, l[mejor].fecha.dia_juliano);
    if (q) cercanos.push_back(*q), fechas_de_cercanos.push_back(mejor);
  }
  std::vector<texto_a_colocar> nombres;
  for (std::size_t m = 0; m < cercanos.size(); ++m) {
    const planeta_dibujado& pl = cercanos[m];
    const std::size_t fecha = fechas_de_cercanos[m];
    punto q;
    if (separacion_grados(k.p.ar0_grados, k.p.dec0_grados, pl.ar_grados, pl.dec_grados) > k.radio ||
        !proyectar(k.p, pl.d, q.x, q.y) || !en_marco(q.x, q.y))
      continue;
    const std::string nombre(pl.nombre);
    const bool fechado = !k.o.elegida && l.size() > 1 && l.front().hora.empty();
    s += formato(
        "<circle class=\"planeta\" fill=\"#e08a1e\" stroke=\"#5a3000\" stroke-width=\"0.8\" "
        "cx=\"%.1f\" cy=\"%.1f\" r=\"%g\" data-ar=\"%.6f\" data-dec=\"%.6f\" data-nombre=\"",
        q.x, q.y, radio_planeta_px, pl.ar_grados / grados_por_hora, pl.dec_grados);
    s += escapar_html(nombre) + "\"><title>";
    s += escapar_html(fechado ? nombre + ", " + fecha_iso(l[fecha].fecha) : nombre);
    s += "</title></circle>\n";
    k.z.agregar_obstaculo(caja_de_punto(q, radio_planeta_px + 1));
    nombres.push_back(texto_en(fechado ? nombre + " " + mes_y_dia(l[fecha].fecha) : nombre,
                               tamaño_texto, "planeta-nombre",
                               junto_a(q, radio_planeta_px, radio_planeta_px, tamaño_texto)));
  }
  return nombres;
}

// The arrows of north and east, near the frame's top left corner, along the
// sky's directions there (east to the right on a mirrored chart); returns
// their letters, to offer.
std::vector<texto_a_colocar> agregar_rumbos(std::string& s, carta_en_curso& k) {
  const punto o{marco_cielo.x0 + rumbo_desde_borde_px, marco_cielo.y0 + rumbo_desde_borde_px};
  lugar_cielo aqui;
  del_plano(k.p, (k.p.espejo ? o.x - k.p.cx : k.p.cx - o.x) / k.p.escala,
            (k.p.cy - o.y) / k.p.escala, aqui.ar_grados, aqui.dec_grados);
  const double paso_grados = 5 / (k.p.escala * en_radianes(1));  // 5 px
  std::vector<texto_a_colocar> letras;
  std::string d;
  for (const auto& [angulo, letra] : {std::pair{0.0, "N"}, std::pair{90.0, "E"}}) {
    lugar_cielo lejos;
    desplazar(aqui.ar_grados, aqui.dec_grados, angulo, paso_grados, lejos.ar_grados,
              lejos.dec_grados);
    punto b;
    if (!proyectar(k.p, lejos.ar_grados, lejos.dec_grados, b.x, b.y)) return {};
    const double n = std::hypot(b.x - o.x, b.y - o.y);
    if (!(n > 0)) return {};
    const double ux = (b.x - o.x) / n, uy = (b.y - o.y) / n;
    const punto f{o.x + ux * largo_rumbo_px, o.y + uy * largo_rumbo_px};
    agregar_paso_de_camino(d, 'M', o);
    agregar_paso_de_camino(d, 'L', f);
    agregar_paso_de_camino(d, 'M', {f.x - 5 * ux + 3 * uy, f.y - 5 * uy - 3 * ux});
    agregar_paso_de_camino(d, 'L', f);
    agregar_paso_de_camino(d, 'L', {f.x - 5 * ux - 3 * uy, f.y - 5 * uy + 3 * ux});
    for (double t = 0.25; t <= 1.0001; t += 0.25)
      k.z.agregar_obstaculo(
          caja_de_punto({o.x + ux * largo_rumbo_px * t, o.y + uy * largo_rumbo_px * t}, 3));
    // The letter beyond the arrow's head, or beside it, clear of the stars.
    std::vector<sitio_texto> sitios;
    for (double mas : {8.0, 13.0, 18.0, 2.0, -4.0})
      for (double lado : {0.0, 8.0, -8.0, 13.0, -13.0}) {
        const punto l{o.x + ux * (largo_rumbo_px + mas) - uy * lado,
                      o.y + uy * (largo_rumbo_px + mas) + ux * lado};
        sitios.push_back({l.x, l.y + tamaño_texto * 0.35, "middle"});
      }
    letras.push_back(texto_en(letra, tamaño_texto, "rumbo", std::move(sitios)));
  }
  s += "<path class=\"rumbo\" fill=\"none\" stroke=\"#333\" stroke-width=\"1.3\" d=\"" + d +
       "\"><title>Norte y este</title></path>\n";
  return letras;
}

// The scale bar, bottom right in the frame; returns its label, to offer.
texto_a_colocar agregar_barra(std::string& s, carta_en_curso& k) {
  const double px_por_grado = k.p.escala * en_radianes(1);
  const double barra = grados_de_barra(px_por_grado);
  const double bx1 = marco_cielo.x1 - 12, bx0 = bx1 - barra * px_por_grado,
               by = marco_cielo.y1 - 12;
  std::string t;
  // On a plate of the background, so that no star shows through the bar.
  t = formato(
      "<rect class=\"fondo\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"9\" fill=\"#fff\"/>\n"
      "<path class=\"escala\" fill=\"none\" stroke=\"#333\" stroke-width=\"1.5\" "
      "d=\"M%.1f %.1fV%.1fH%.1fV%.1f\"/>\n",
      bx0 - 3, by - 6, bx1 - bx0 + 6, bx0, by - 4, by, bx1, by - 4);
  s += t;
  k.z.agregar_obstaculo({bx0 - 2, by - 6, bx1 + 2, by + 2});
  return texto_en(grados_texto(barra), tamaño_reja, "escala",
                  {{(bx0 + bx1) / 2, by - 7, "middle"},
                   {bx0 - 4, by + 3, "end"},
                   {bx0, by - 7, "start"},
                   {bx1, by - 7, "end"},
                   {(bx0 + bx1) / 2, by - 17, "middle"},
                   {bx0 - 4, by - 7, "end"},
                   {bx0 - 14, by + 3, "end"},
                   {bx1, by - 17, "end"}});
}

// The title above the frame and the four lines of the legend below it.
void colocar_titulo_y_leyenda(carta_en_curso& k, double limite_estrellas, double limite_objetos) {
  k.z.colocar(texto_en("Carta del cielo (2000,0): " + k.c.nombre, tamaño_titulo, "titulo",
                       {{margen_carta, 18, "start"}}));
  const std::string proyectada =
      std::string("Proyecci\u00f3n ") +
      (k.p.tipo == tipo_proyeccion::gnomonica ? "gnom\u00f3nica" : "estereogr\u00e1fica") +
      ", norte arriba, este a la " + (k.o.espejo ? "derecha (en espejo)" : "izquierda") + ".";
  const double y = marco_cielo.y1 + 16;
  k.z.colocar(texto_en(proyectada, tamaño_leyenda, "leyenda", {{margen_carta, y, "start"}}));
  std::string leyenda = "Estrellas hasta mag. ";
  agregar_fijo(leyenda, limite_estrellas, 1);
  if (limite_estrellas < magnitud_limite) leyenda += " (campo amplio)";
  leyenda += ", objetos hasta ";
  agregar_fijo(leyenda, limite_objetos, 1);
  k.z.colocar(
      texto_en(leyenda + ".", tamaño_leyenda, "leyenda", {{margen_carta, y + 15, "start"}}));
  std::string marcas = k.o.hora_de_marcas;
  const bool de_horas = !k.c.marcas.front().hora.empty();
  if (const auto fuera = std::size_t(std::count(k.ok.begin(), k.ok.end(), 0)))
    marcas += "; " + std::to_string(fuera) +
              (de_horas ? (fuera == 1 ? " marca" : " marcas")
                        : (fuera == 1 ? " l\u00ednea" : " l\u00edneas")) +
              " fuera de la carta";
  k.z.colocar(
      texto_en(marcas + ".", tamaño_leyenda, "leyenda hora", {{margen_carta, y + 30, "start"}}));
  std::string campo = "Campo de ";
  agregar_fijo(campo, ancho_del_campo(k.p), 1);
  campo += "\u00b0 \u00d7 ";
  agregar_fijo(campo, alto_del_campo(k.p), 1);
  k.z.colocar(texto_en(campo + "\u00b0.", tamaño_leyenda, "leyenda campo",
                       {{margen_carta, y + 45, "start"}}));
}

// The key at the right of the legend: the dots of whole magnitudes from
// the chart's limit up, and the objects' symbols.
void agregar_clave(std::string& s, carta_en_curso& k, double limite) {
  const double x1 = ancho_carta - margen_carta, y = marco_cielo.y1 + 13;
  std::vector<double> magnitudes;
  for (double m = std::floor(limite); magnitudes.size() < 6 && m >= -1;
       m -= magnitudes.size() < 2 ? 1 : 2)
    magnitudes.push_back(m);
  std::reverse(magnitudes.begin(), magnitudes.end());
  double x = x1 - 36 * double(magnitudes.size()) + 6;
  k.z.colocar(texto_en("Mag.", tamaño_leyenda, "clave", {{x - 8, y + 4, "end"}}));
  s += "<g class=\"clave\" fill=\"#000\">\n";
  for (double m : magnitudes) {
    const double r = radio_estrella(m, limite);
    s += "<circle class=\"clave-estrella\" cx=\"";
    num(s, x), s += "\" cy=\"", num(s, y), s += "\" r=\"", num(s, r);
    s += "\" data-mag=\"";
    agregar_decimal(s, m, 0);
    s += "\"/>\n";
    std::string t;
    agregar_fijo(t, m, 0);
    k.z.colocar(texto_en(t, tamaño_leyenda, "clave", {{x + 7, y + 4, "start"}}));
    x += 36;
  }
  s += "</g>\n";
  // The objects' symbols, one row below.
  struct muestra {
    const char* tipo;
    const char* nombre;
  };
  static constexpr muestra muestras[] = {
      {"s", "galaxia"}, {"oc", "c\u00famulo"}, {"gc", "globular"}, {"bn", "nebulosa"}};
  x = x1 - 4 * 66 + 8;
  for (const muestra& m : muestras) {
    objeto_cielo o;
    o.tipo = m.tipo;
    s += "<g class=\"clave-objeto\">";
    std::string g;
    agregar_objeto(g,
                   {&o, {x, y + 27}, m.tipo[0] == 's' ? 6.0 : 4.0, m.tipo[0] == 's' ? 2.5 : 4.0});
    // the key's sample is no object of the sky: its drawing without the data
    const std::size_t a = g.find("</title>") + 8, b = g.rfind("</g>");
    s += g.substr(a, b - a);
    s += "</g>\n";
    k.z.colocar(texto_en(m.nombre, tamaño_leyenda, "clave", {{x + 8, y + 31, "start"}}));
    x += 66;
  }
}

// The dates: the first and the last in full, then the others in order,
// each with its year when it differs from the last date shown before it.
void colocar_fechas(carta_en_curso& k, const std::vector<std::size_t>& fechadas) {
  const std::vector<marca_carta>& l = k.c.marcas;
  if (!l.front().hora.empty()) {  // the marks of one night: their hours, the chosen one's first
    std::vector<std::size_t> orden = fechadas;
    if (k.o.elegida) orden.insert(orden.begin(), *k.o.elegida);
    std::vector<char> puesta(l.size(), 0);
    for (std::size_t i : orden)
      if (k.ok[i] && !puesta[i]) {
        puesta[i] = 1;
        k.z.colocar(texto_en(l[i].hora, tamaño_texto,
                             i == 0 || i + 1 == l.size() ? "fecha extremo" : "fecha",
                             alrededor(k.puntos[i], tamaño_texto)));
      }
    return;
  }
  auto fecha = [&](std::size_t i, const std::string& texto) {
    const bool extremo = i == 0 || i + 1 == l.size();
    return k.ok[i] && k.z.colocar(texto_en(texto, tamaño_texto, extremo ? "fecha extremo" : "fecha",
                                           alrededor(k.puntos[i], tamaño_texto)));
  };
  const bool primera = fecha(0, fecha_iso(l.front().fecha));
  if (l.size() > 1) fecha(l.size() - 1, fecha_iso(l.back().fecha));
  int año_mostrado = primera ? l.front().fecha.año : 0;
  bool con_año = !primera;
  for (std::size_t n = 1; n + 1 < fechadas.size(); ++n) {
    const fecha_civil& f = l[fechadas[n]].fecha;
    if (fecha(fechadas[n], con_año || f.año != año_mostrado ? fecha_iso(f) : mes_y_dia(f)))
      año_mostrado = f.año, con_año = false;
  }
}

// The grid labels where their lines leave the frame, inside it: hours at
// the bottom (or the top), degrees at the sides.
void colocar_rotulos_de_reja(carta_en_curso& k, const reja& r) {
  const double paso = paso_denso(k.radio);
  for (double a : r.ars) {
    punto q;
    const std::vector<lugar_cielo> m = meridiano(a, k.p, k.radio);
    const std::string texto = texto_horas(a * minutos_por_grado);
    const linea_en_plano lm = linea_proyectada(k.p, m, paso);
    if (cruce_con_borde(lm, false, marco_cielo.y1, q))
      k.z.colocar(texto_en(
          texto, tamaño_reja, "reja-ar",
          {{q.x, q.y - 6, "middle"}, {q.x + 3, q.y - 6, "start"}, {q.x - 3, q.y - 6, "end"}}));
    else if (cruce_con_borde(lm, false, marco_cielo.y0, q))
      k.z.colocar(texto_en(
          texto, tamaño_reja, "reja-ar",
          {{q.x, q.y + 12, "middle"}, {q.x + 3, q.y + 12, "start"}, {q.x - 3, q.y + 12, "end"}}));
  }
  for (double g : r.decs) {
    punto q;
    const std::vector<lugar_cielo> v = paralelo(g, k.p, k.radio, r);
    const linea_en_plano lv = linea_proyectada(k.p, v, paso);
    if (cruce_con_borde(lv, true, marco_cielo.x0, q) ||
        cruce_con_borde(lv, true, marco_cielo.x1, q)) {
      const bool izquierda = q.x < (marco_cielo.x0 + marco_cielo.x1) / 2;
      const double x = q.x + (izquierda ? 3 : -3);
      const char* ancla = izquierda ? "start" : "end";
      k.z.colocar(texto_en(texto_grados(g), tamaño_reja, "reja-dec",
                           {{x, q.y - 3, ancla}, {x, q.y + 12, ancla}}));
    }
  }
}

// The stars and objects as obstacles to the texts.
void estrellas_y_objetos_como_obstaculos(carta_en_curso& k,
                                         const std::vector<estrella_dibujada>& estrellas,
                                         const std::vector<objeto_dibujado>& objetos,
                                         double limite) {
  for (const estrella_dibujada& e : estrellas)
    k.z.agregar_obstaculo(caja_de_punto(e.p, radio_estrella(e.e.magnitud, limite) + 0.5));
  for (const objeto_dibujado& o : objetos) {
    const double rx = std::min(std::max(o.rx, 3.0), 12.0), ry = std::min(std::max(o.ry, 3.0), 12.0);
    k.z.agregar_obstaculo({o.p.x - rx, o.p.y - ry, o.p.x + rx, o.p.y + ry});
  }
}

// Where a label of something `rx` by `ry` pixels about `p` may go: right,
// left, above, below, then a little further.
std::vector<sitio_texto> junto_a(punto p, double rx, double ry, double tamaño) {
  std::vector<sitio_texto> v;
  for (double lejos : {2.0, 6.0, 12.0, 20.0}) {
    v.push_back({p.x + rx + lejos, p.y + tamaño * 0.35, "start"});
    v.push_back({p.x - rx - lejos, p.y + tamaño * 0.35, "end"});
    v.push_back({p.x, p.y - ry - lejos, "middle"});
    v.push_back({p.x, p.y + ry + lejos + tamaño * 0.9, "middle"});
    v.push_back({p.x + rx + lejos, p.y - ry - lejos, "start"});
    v.push_back({p.x - rx - lejos, p.y + ry + lejos + tamaño * 0.9, "end"});
  }
  return v;
}

// The Messier objects' names, then the brightest others'.
void colocar_objetos(carta_en_curso& k, std::vector<objeto_dibujado> objetos) {
  std::stable_sort(objetos.begin(), objetos.end(),
                   [](const objeto_dibujado& a, const objeto_dibujado& b) {
                     if (es_messier(*a.o) != es_messier(*b.o)) return es_messier(*a.o);
                     return a.o->magnitud < b.o->magnitud;
                   });
  std::size_t otros = 0;
  for (const objeto_dibujado& o : objetos) {
    if (!es_messier(*o.o) && otros++ >= objetos_rotulados) break;
    const double rx = std::min(std::max(o.rx, 3.0), 12.0), ry = std::min(std::max(o.ry, 3.0), 12.0);
    k.z.colocar(
        texto_en(o.o->nombre, tamaño_objeto, "dso-nombre", junto_a(o.p, rx, ry, tamaño_objeto)));
  }
}

// Whether a place of direction `d` lies surely farther than the field's
// radius from its centre, by the cosine alone: a margin of 0.01 degree, far
// beyond the rounding of either side, so that a place it keeps is then
// measured as before.
bool lejos_del_campo(const carta_en_curso& k, const vector3& d) {
  return escalar(k.p.centro, d) < k.coseno_fuera;
}

// The directions of the named stars and of the constellations' names, made
// once a process.
const std::vector<vector3>& direcciones_de_nombres() {
  static const std::vector<vector3> v = [] {
    std::vector<vector3> d;
    for (const nombre_estrella& e : cielo_incorporado().nombres)
      d.push_back(direccion_de(e.ar_grados, e.dec_grados));
    return d;
  }();
  return v;
}
const std::vector<vector3>& direcciones_de_rotulos() {
  static const std::vector<vector3> v = [] {
    std::vector<vector3> d;
    for (const rotulo_cielo& r : cielo_incorporado().rotulos)
      d.push_back(direccion_de(r.lugar.ar_grados, r.lugar.dec_grados));
    return d;
  }();
  return v;
}

// The names of the brightest named stars of the field.
void colocar_nombres_de_estrellas(carta_en_curso& k, double limite) {
  std::size_t puestos = 0;
  const std::vector<nombre_estrella>& nombres = cielo_incorporado().nombres;
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    const nombre_estrella& e = nombres[i];
    if (puestos >= nombres_de_estrellas || e.magnitud > limite) break;
    punto q;
    if (lejos_del_campo(k, direcciones_de_nombres()[i]) ||
        separacion_grados(k.p.ar0_grados, k.p.dec0_grados, e.ar_grados, e.dec_grados) > k.radio)
      continue;
    if (!proyectar(k.p, e.ar_grados, e.dec_grados, q.x, q.y) || !en_marco(q.x, q.y)) continue;
    const double r = radio_estrella(e.magnitud, limite) + 1;
    puestos += k.z.colocar(
        texto_en(e.nombre, tamaño_objeto, "estrella-nombre", junto_a(q, r, r, tamaño_objeto)));
  }
}

// The Spanish names of the constellations whose name's place is in the frame.
void colocar_constelaciones(carta_en_curso& k) {
  const std::vector<rotulo_cielo>& rotulos = cielo_incorporado().rotulos;
  for (std::size_t i = 0; i < rotulos.size(); ++i) {
    const rotulo_cielo& ro = rotulos[i];
    punto q;
    if (lejos_del_campo(k, direcciones_de_rotulos()[i]) ||
        separacion_grados(k.p.ar0_grados, k.p.dec0_grados, ro.lugar.ar_grados,
                          ro.lugar.dec_grados) > k.radio)
      continue;
    if (!proyectar(k.p, ro.lugar.ar_grados, ro.lugar.dec_grados, q.x, q.y) || !en_marco(q.x, q.y))
      continue;
    const constelacion* c = constelacion_por_abreviatura(ro.abreviatura);
    if (!c) continue;
    k.z.colocar(texto_en(std::string(c->espanol), tamaño_texto, "constelacion",
                         {{q.x, q.y, "middle"},
                          {q.x, q.y - 14, "middle"},
                          {q.x, q.y + 14, "middle"},
                          {q.x + 30, q.y, "middle"},
                          {q.x - 30, q.y, "middle"}}));
  }
}

}  // namespace

void agregar_carta(std::string& s, const camino_carta& c, const opciones_carta& o) {
  carta_en_curso k(c, o);
  const reja r = reja_de(k.p, k.radio);
  abrir_carta(s, k);
  agregar_lineas_del_cielo(s, k, r);
  double limite = limite_de_estrellas(alto_del_campo(k.p));
  const double limite_objetos = std::min(magnitud_objetos, limite + objetos_mas_que_estrellas);
  const std::vector<objeto_dibujado> objetos =
      objetos_del_campo(k.p, marco_cielo, k.radio, limite_objetos);
  for (const objeto_dibujado& x : objetos) agregar_objeto(s, x);
  std::vector<estrella_dibujada> estrellas =
      estrellas_del_campo(k.p, marco_cielo, k.radio, limite, anos_de_la_carta(c, o));
  if (limite < magnitud_limite) limite = recortar_estrellas(estrellas, limite, estrellas_maximas);
  agregar_estrellas(s, estrellas, limite);
  estrellas_y_objetos_como_obstaculos(k, estrellas, objetos, limite);
  const std::vector<std::size_t> fechadas = lineas_con_fecha(c.marcas);
  std::vector<char> con_fecha(c.marcas.size(), 0);
  for (std::size_t i : fechadas) con_fecha[i] = 1;
  const std::optional<texto_a_colocar> luna = agregar_luna(s, k);
  const std::vector<texto_a_colocar> planetas = agregar_planetas(s, k);
  const std::vector<texto_a_colocar> rumbos = agregar_rumbos(s, k);
  agregar_traza_y_marcas(s, k, con_fecha);
  agregar_cola(s, k);
  agregar_campos(s, k);
  s += "</g>\n";  // the clipped group
  const texto_a_colocar escala = agregar_barra(s, k);
  // The texts by priority: the title, the legend and its key, the eyepiece
  // fields (inside the frame), the dates, the scale, the objects' and stars'
  // names, the grid labels, the constellations; those after the scale inside
  // the frame. The hours of one night come before the fields: that night's
  // marks lie close about the fields' centre, where a circle's label would
  // take the only places an hour has.
  colocar_titulo_y_leyenda(k, limite, limite_objetos);
  agregar_clave(s, k, limite);
  const caja dentro = {marco_cielo.x0 + 1, marco_cielo.y0 + 1, marco_cielo.x1 - 1,
                       marco_cielo.y1 - 1};
  const caja todo = {1, 1, ancho_carta - 1, alto_carta - 1};
  const auto colocar_campos = [&] {
    k.z.marco = dentro;
    for (const texto_a_colocar& t : k.textos_campo) k.z.colocar(t);
    k.z.marco = todo;
  };
  const bool de_una_noche = !c.marcas.front().hora.empty();
  if (!de_una_noche) colocar_campos();
  k.z.marco = dentro;
  for (const texto_a_colocar& t : rumbos) k.z.colocar(t);
  k.z.marco = todo;
  colocar_fechas(k, fechadas);
  if (de_una_noche) colocar_campos();
  if (luna) k.z.colocar(*luna);
  for (const texto_a_colocar& t : planetas) k.z.colocar(t);
  k.z.colocar(escala);
  k.z.marco = {marco_cielo.x0 + 1, marco_cielo.y0 + 1, marco_cielo.x1 - 1, marco_cielo.y1 - 1};
  colocar_objetos(k, objetos);
  colocar_nombres_de_estrellas(k, limite);
  colocar_rotulos_de_reja(k, r);
  colocar_constelaciones(k);
  for (const texto_colocado& x : k.z.puestos) agregar_texto(s, x);
  s += "</svg>\n";
}

}  // namespace dibujo
