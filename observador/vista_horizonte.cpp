#include "observador/vista_horizonte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "astro/constelaciones.h"
#include "cielo/constantes.h"
#include "dibujo/cielo_datos.h"
#include "dibujo/colocacion.h"
#include "dibujo/planetas.h"
#include "dibujo/proyeccion.h"
#include "dibujo/texto.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace dibujo;

namespace observador {

namespace {

// The drawing, in SVG pixels: a title strip, the horizon's circle, the
// legend below.
constexpr double ancho = 640, alto = 736;
constexpr double centro_x = 320, centro_y = 350, radio = 290;
constexpr double tamaño_texto = 12, tamaño_titulo = 13, tamaño_cardinal = 15;
constexpr double tamaño_nombre = 10, tamaño_leyenda = 11;
constexpr double radio_luna_px = 9, radio_planeta_px = 4;
// The named stars: those to this magnitude above estrellas_nombradas_desde
// degrees, the brightest first, at most nombres_de_estrellas.
constexpr double magnitud_nombrada = 1.5, estrellas_nombradas_desde = 5;
constexpr std::size_t nombres_de_estrellas = 15;
constexpr double estrellas_obstaculo = 3;  // magnitude: brighter stars no name covers

void num(std::string& s, double v) { agregar_decimal(s, v, 1); }

// The sky's light and colour from the Sun's lowest altitude (degrees) for
// each: the day, the civil, nautical and astronomical twilights, the night.
struct luz {
  double desde;
  const char* nombre;
  const char* color;
};
constexpr luz luces[] = {{0, "d\u00eda", "#6f9fd8"},
                         {-6, "crep\u00fasculo civil", "#3f5f96"},
                         {-12, "crep\u00fasculo n\u00e1utico", "#1f2f58"},
                         {-18, "crep\u00fasculo astron\u00f3mico", "#111a33"},
                         {-90, "noche cerrada", "#05070d"}};

const luz& luz_de(double altura_sol) {
  for (const luz& l : luces)
    if (altura_sol >= l.desde) return l;
  return luces[std::size(luces) - 1];
}

// The distance from the zenith's pixel of an altitude (degrees): the zenith
// distance z at radio * tan(z / 2), so that the horizon lies on the circle.
double radio_de_altura(double altura) { return radio * std::tan(en_radianes((90 - altura) / 2)); }

// The pixel of an altitude and azimuth (degrees), north up, east to the left.
punto en_vista(double altura, double azimut) {
  const double r = radio_de_altura(altura);
  const double a = en_radianes(azimut);
  return {centro_x - r * std::sin(a), centro_y - r * std::cos(a)};
}

// The altitude and azimuth (degrees) of a J2000 direction at the instant:
// precessed and nutated to the date, then on the site's zenith, north and
// east (the annual aberration's 20" and the refraction left out).
lugar_horizontal horizontal_de_direccion(const vector3& d_j2000, const instante_del_cielo& i) {
  return horizontal_de_fecha(producto(i.precesion_nutacion, d_j2000), i);
}

void abrir(std::string& s, const datos_horizonte& d) {
  char t[900];
  std::snprintf(
      t, sizeof t,
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"horizonte\" data-x=\"%g\" data-y=\"%g\" "
      "data-radio=\"%g\" data-proyeccion=\"estereografica\" data-altura-sol=\"%.2f\" viewBox=\"0 0 "
      "%g %g\" "
      "width=\"100%%\" font-family=\"sans-serif\" role=\"img\" aria-label=\"",
      centro_x, centro_y, radio, d.altura_sol, ancho, alto);
  s += t;
  s += escapar_html(d.titulo);
  std::snprintf(
      t, sizeof t,
      "\">\n<rect class=\"fondo\" x=\"0\" y=\"0\" width=\"%g\" height=\"%g\" fill=\"#1b1b1b\"/>\n"
      "<defs><clipPath id=\"cielo-visible\"><circle cx=\"%g\" cy=\"%g\" "
      "r=\"%g\"/></clipPath></defs>\n"
      "<circle class=\"cielo-fondo\" cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n"
      "<g clip-path=\"url(#cielo-visible)\">\n",
      ancho, alto, centro_x, centro_y, radio, centro_x, centro_y, radio,
      color_del_cielo(d.altura_sol));
  s += t;
}

// The circles of altitude every 10 degrees (every 30 stronger).
void agregar_alturas(std::string& s) {
  for (int a = 10; a < 90; a += 10) {
    const double r = radio_de_altura(a);
    s += "<circle class=\"altura\" fill=\"none\" stroke=\"#7d8fb0\" stroke-opacity=\"";
    s += a % 30 ? "0.35\" stroke-width=\"0.6" : "0.7\" stroke-width=\"1";
    s += "\" data-grados=\"" + std::to_string(a) + "\" cx=\"";
    num(s, centro_x), s += "\" cy=\"", num(s, centro_y), s += "\" r=\"", num(s, r);
    s += "\"/>\n";
  }
}

// The constellation figures: each line's stretches above the horizon.
void agregar_figuras(std::string& s, const instante_del_cielo& i) {
  std::string d;
  for (const linea_cielo& l : cielo_incorporado().figuras) {
    bool abierto = false;
    for (const lugar_cielo& q : l.puntos) {
      const lugar_horizontal h =
          horizontal_de_direccion(direccion_de(q.ar_grados, q.dec_grados), i);
      if (h.altura < -5) {
        abierto = false;
        continue;
      }
      const punto p = en_vista(h.altura, h.azimut);
      agregar_paso_de_camino(d, abierto ? 'L' : 'M', p);
      abierto = true;
    }
  }
  s += "<path class=\"figura\" fill=\"none\" stroke=\"#5d7fb0\" stroke-width=\"0.9\" d=\"" + d +
       "\"/>\n";
}

double radio_de_estrella(double magnitud) { return std::max(0.6, 3.4 - 0.55 * magnitud); }

// The stars of magnitude estrellas_obstaculo or brighter above the horizon,
// as obstacles to the names.
void estrellas_como_obstaculos(colocacion& z, const instante_del_cielo& i) {
  for (const estrella_catalogo& e : cielo_incorporado().estrellas) {
    if (e.magnitud > estrellas_obstaculo) continue;
    const lugar_horizontal h = horizontal_de_direccion(e.d, i);
    if (h.altura < 0) continue;
    const punto p = en_vista(h.altura, h.azimut);
    const double r = radio_de_estrella(e.magnitud) + 0.5;
    z.agregar_obstaculo({p.x - r, p.y - r, p.x + r, p.y + r});
  }
}

void agregar_estrellas(std::string& s, const instante_del_cielo& i) {
  s += "<g class=\"estrellas\" fill=\"#fff\">\n";
  for (const estrella_catalogo& e : cielo_incorporado().estrellas) {
    if (e.magnitud > estrellas_horizonte) continue;
    const lugar_horizontal h = horizontal_de_direccion(e.d, i);
    if (h.altura < 0) continue;
    const punto p = en_vista(h.altura, h.azimut);
    s += "<circle class=\"estrella\" cx=\"";
    num(s, p.x), s += "\" cy=\"", num(s, p.y), s += "\" r=\"";
    num(s, radio_de_estrella(e.magnitud));
    s += "\" data-mag=\"";
    agregar_decimal(s, e.magnitud, 2);
    s += "\" data-altura=\"";
    agregar_decimal(s, h.altura, 3);
    s += "\" data-azimut=\"";
    agregar_decimal(s, h.azimut, 3);
    s += "\"/>\n";
  }
  s += "</g>\n";
}

std::string grados(double g) {
  std::string t;
  agregar_fijo(t, std::round(g), 0);
  return t == "-0" ? "0" : t;
}

// A body above the horizon: its circle with the data of its place, an
// obstacle to the names; returns its name to place, at its right, left,
// above or below, then further out.
texto_a_colocar agregar_astro(std::string& s, colocacion& z, const char* clase, const char* aspecto,
                              double r, const lugar_horizontal& h, const std::string& titulo,
                              const std::string& nombre, double tamaño = tamaño_texto,
                              const std::string& datos = "") {
  const punto p = en_vista(h.altura, h.azimut);
  s += "<circle class=\"";
  s += clase;
  s += "\" ";
  s += datos;
  s += aspecto;
  s += " cx=\"";
  num(s, p.x), s += "\" cy=\"", num(s, p.y), s += "\" r=\"", num(s, r);
  s += "\" data-altura=\"";
  agregar_decimal(s, h.altura, 3);
  s += "\" data-azimut=\"";
  agregar_decimal(s, h.azimut, 3);
  s += "\"><title>" + escapar_html(titulo) + "</title></circle>\n";
  z.agregar_obstaculo({p.x - r - 1, p.y - r - 1, p.x + r + 1, p.y + r + 1});
  texto_a_colocar t{nombre, tamaño, std::string(clase) + "-nombre", {}};
  for (double lejos : {4.0, 12.0, 24.0}) {
    t.sitios.push_back({p.x + r + lejos, p.y + 4, "start"});
    t.sitios.push_back({p.x - r - lejos, p.y + 4, "end"});
    t.sitios.push_back({p.x, p.y - r - lejos, "middle"});
    t.sitios.push_back({p.x, p.y + r + lejos + 9, "middle"});
  }
  return t;
}

std::string lugar_texto(const lugar_horizontal& h) {
  return "altura " + grados(h.altura) + "\u00b0, acimut " + grados(h.azimut) + "\u00b0";
}

void texto(std::string& s, const char* clase, double x, double y, const char* ancla, double tamaño,
           const std::string& t, const char* aspecto = "fill=\"#ddd\"") {
  s += "<text class=\"";
  s += clase;
  s += "\" ";
  s += aspecto;
  s += " x=\"";
  num(s, x), s += "\" y=\"", num(s, y);
  s += "\" text-anchor=\"";
  s += ancla;
  s += "\" font-size=\"";
  num(s, tamaño);
  s += "\">" + escapar_html(t) + "</text>\n";
}

// A direction of the view as a unit vector: x north, y east, z up.
vector3 vector_horizontal(const lugar_horizontal& h) {
  const double a = en_radianes(h.altura), z = en_radianes(h.azimut);
  return {std::cos(a) * std::cos(z), std::cos(a) * std::sin(z), std::sin(a)};
}

// The unit vector on the view, at the place `desde`, toward the place
// `hacia` along the great circle between them (straight up the view when
// they are one place or opposite).
punto direccion_en_vista(const lugar_horizontal& desde, const lugar_horizontal& hacia) {
  const vector3 m = vector_horizontal(desde), v = vector_horizontal(hacia);
  const double c = escalar(m, v);
  vector3 t{v.x - c * m.x, v.y - c * m.y, v.z - c * m.z};
  const double n = std::sqrt(escalar(t, t));
  if (!(n > 1e-9)) return {0, -1};
  constexpr double paso = 0.01;  // radians along the great circle
  const vector3 q{m.x + paso * t.x / n, m.y + paso * t.y / n, m.z + paso * t.z / n};
  const double nq = std::sqrt(escalar(q, q));
  const punto a = en_vista(desde.altura, desde.azimut);
  const punto b = en_vista(en_grados(std::asin(q.z / nq)),
                           std::fmod(en_grados(std::atan2(q.y, q.x)) + 360, 360.0));
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  if (!(l > 0)) return {0, -1};
  return {(b.x - a.x) / l, (b.y - a.y) / l};
}

// The Moon's lit part on its disc of radius `r` about `p`: the half of the
// limb toward the Sun (`u`, a unit vector of the view) closed by the
// terminator, the half ellipse of semi-axis r (1 - 2 k) along `u` (k the lit
// fraction: past half it bulges away from the Sun). Its area is k pi r^2.
void agregar_fase(std::string& s, punto p, double r, double iluminada, punto u) {
  const double k = std::clamp(iluminada, 0.0, 1.0), e = r * (1 - 2 * k);
  const punto w{-u.y, u.x};
  std::string d;
  constexpr int pasos = 24;
  for (int n = 0; n <= pasos; ++n) {  // the limb, from one horn to the other
    const double t = en_radianes(-90 + 180.0 * n / pasos);
    agregar_paso_de_camino(d, n ? 'L' : 'M',
                           {p.x + r * (std::cos(t) * u.x + std::sin(t) * w.x),
                            p.y + r * (std::cos(t) * u.y + std::sin(t) * w.y)});
  }
  for (int n = pasos - 1; n > 0; --n) {  // the terminator, back
    const double t = en_radianes(-90 + 180.0 * n / pasos);
    agregar_paso_de_camino(d, 'L',
                           {p.x + e * std::cos(t) * u.x + r * std::sin(t) * w.x,
                            p.y + e * std::cos(t) * u.y + r * std::sin(t) * w.y});
  }
  s += "<path class=\"luna-fase\" fill=\"#f3e7a8\" data-iluminada=\"";
  agregar_decimal(s, k, 3);
  s += "\" d=\"" + d + "Z\"/>\n";
}

// The planets above the horizon; returns their names, to place.
std::vector<texto_a_colocar> agregar_planetas(std::string& s, colocacion& z,
                                              const instante_del_cielo& i) {
  std::vector<texto_a_colocar> nombres;
  for (const planeta_dibujado& pl : planetas_en(i.dia_juliano_tt)) {
    const lugar_horizontal h = horizontal_de_direccion(pl.d, i);
    if (h.altura < 0) continue;
    std::string datos = "data-ar=\"";
    agregar_decimal(datos, pl.ar_grados / grados_por_hora, 6);
    datos += "\" data-dec=\"";
    agregar_decimal(datos, pl.dec_grados, 6);
    datos += "\" data-nombre=\"" + escapar_html(std::string(pl.nombre)) + "\"";
    const std::string nombre(pl.nombre);
    nombres.push_back(agregar_astro(
        s, z, "planeta", "fill=\"#ffb347\" stroke=\"#6b4a10\" stroke-width=\"0.8\"",
        radio_planeta_px, h, nombre + ", " + lugar_texto(h), nombre, tamaño_nombre, datos + " "));
  }
  return nombres;
}

// Where a name about the point `p` may go: on it, then a little above,
// below and to the sides, then further out.
std::vector<sitio_texto> cerca_de(punto p, double tamaño) {
  std::vector<sitio_texto> v;
  const double y = p.y + tamaño * 0.35;
  for (double lejos : {0.0, 12.0, 24.0, 36.0}) {
    v.push_back({p.x, y - lejos, "middle"});
    v.push_back({p.x, y + lejos, "middle"});
    v.push_back({p.x + 2 * lejos, y, "middle"});
    v.push_back({p.x - 2 * lejos, y, "middle"});
    v.push_back({p.x + 2 * lejos, y - lejos, "middle"});
    v.push_back({p.x - 2 * lejos, y + lejos, "middle"});
  }
  return v;
}

// The names of the constellations whose figure reaches higher than
// constelaciones_nombradas_desde_grados, by the highest first: at the
// place of the name when it stands above the horizon, else amid the
// figure's points above that altitude. `abreviaturas` gets each name's
// constellation.
std::vector<texto_a_colocar> nombres_de_constelaciones(
    const instante_del_cielo& i, std::map<std::string, std::string>& abreviaturas) {
  struct figura_alta {
    double altura = -90;
    double x = 0, y = 0;
    int n = 0;
  };
  std::map<std::string, figura_alta> altas;
  for (const linea_cielo& l : cielo_incorporado().figuras)
    for (const lugar_cielo& q : l.puntos) {
      const lugar_horizontal h =
          horizontal_de_direccion(direccion_de(q.ar_grados, q.dec_grados), i);
      figura_alta& f = altas[l.abreviatura];
      f.altura = std::max(f.altura, h.altura);
      if (h.altura <= constelaciones_nombradas_desde_grados) continue;
      const punto p = en_vista(h.altura, h.azimut);
      f.x += p.x, f.y += p.y, ++f.n;
    }
  std::map<std::string, lugar_cielo> rotulos;
  for (const rotulo_cielo& r : cielo_incorporado().rotulos) rotulos[r.abreviatura] = r.lugar;
  std::vector<std::pair<double, texto_a_colocar>> v;
  for (const auto& [abreviatura, f] : altas) {
    if (f.n == 0) continue;
    const constelacion* c = constelacion_por_abreviatura(abreviatura);
    if (!c) continue;
    punto p{f.x / f.n, f.y / f.n};
    if (const auto r = rotulos.find(abreviatura); r != rotulos.end()) {
      const lugar_horizontal h =
          horizontal_de_direccion(direccion_de(r->second.ar_grados, r->second.dec_grados), i);
      if (h.altura >= estrellas_nombradas_desde) p = en_vista(h.altura, h.azimut);
    }
    const std::string nombre(c->espanol);
    abreviaturas[nombre] = abreviatura;
    v.push_back({-f.altura, {nombre, tamaño_nombre, "constelacion", cerca_de(p, tamaño_nombre)}});
  }
  std::stable_sort(v.begin(), v.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<texto_a_colocar> t;
  for (auto& [altura, x] : v) t.push_back(std::move(x));
  return t;
}

// The names of the brightest named stars above the horizon.
std::vector<texto_a_colocar> nombres_de_estrellas_brillantes(const instante_del_cielo& i) {
  std::vector<texto_a_colocar> v;
  for (const nombre_estrella& e : cielo_incorporado().nombres) {
    if (e.magnitud > magnitud_nombrada || v.size() >= nombres_de_estrellas) break;
    const lugar_horizontal h = horizontal_de_direccion(direccion_de(e.ar_grados, e.dec_grados), i);
    if (h.altura < estrellas_nombradas_desde) continue;
    const punto p = en_vista(h.altura, h.azimut);
    texto_a_colocar t{e.nombre, tamaño_nombre, "estrella-nombre", {}};
    for (double lejos : {5.0, 9.0, 14.0, 20.0, 28.0}) {
      t.sitios.push_back({p.x + lejos, p.y + 3.5, "start"});
      t.sitios.push_back({p.x - lejos, p.y + 3.5, "end"});
      t.sitios.push_back({p.x, p.y - lejos, "middle"});
      t.sitios.push_back({p.x, p.y + lejos + 7, "middle"});
    }
    v.push_back(std::move(t));
  }
  return v;
}

// The horizon, the eight points of the compass outside it and the altitude
// labels along the meridian; their texts are obstacles to the names.
void agregar_horizonte(std::string& s, colocacion& z) {
  s +=
      "<circle class=\"linea-horizonte\" fill=\"none\" stroke=\"#c9b98a\" stroke-width=\"2\" cx=\"";
  num(s, centro_x), s += "\" cy=\"", num(s, centro_y), s += "\" r=\"", num(s, radio);
  s += "\"/>\n";
  static constexpr const char* puntos[] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
  for (int k = 0; k < 8; ++k) {
    const double az = 45.0 * k, a = en_radianes(az), r = radio + (k % 2 ? 14 : 16);
    const double x = centro_x - r * std::sin(a),
                 y = centro_y - r * std::cos(a) + tamaño_cardinal * 0.35;
    std::string aspecto = k % 2 ? "fill=\"#bbb\"" : "fill=\"#fff\" font-weight=\"bold\"";
    aspecto += " data-azimut=\"" + grados(az) + "\"";
    const double tamaño = k % 2 ? 11 : tamaño_cardinal;
    texto(s, "cardinal", x, y, "middle", tamaño, puntos[k], aspecto.c_str());
    z.agregar_obstaculo(caja_de_texto(puntos[k], tamaño, {x, y, "middle"}));
  }
  for (int a : {30, 60}) {
    const double r = radio_de_altura(a);
    const std::string t = std::to_string(a) + "\u00b0";
    texto(s, "altura-rotulo", centro_x + 3, centro_y - r - 3, "start", 10, t, "fill=\"#9fb0d0\"");
    z.agregar_obstaculo(caja_de_texto(t, 10, {centro_x + 3, centro_y - r - 3, "start"}));
  }
}

// The look of each class of the names placed.
const char* aspecto_de_nombre(const std::string& clase) {
  if (clase == "constelacion") return "fill=\"#8fa6c8\" font-style=\"italic\"";
  if (clase == "estrella-nombre") return "fill=\"#c8c8c8\"";
  if (clase == "planeta-nombre") return "fill=\"#ffc77a\"";
  return "fill=\"#ffd27f\"";
}

}  // namespace

const char* luz_del_cielo(double h) { return luz_de(h).nombre; }

const char* color_del_cielo(double h) { return luz_de(h).color; }

std::string vista_horizonte(const datos_horizonte& d) {
  const instante_del_cielo& i = *d.instante;
  std::string s;
  abrir(s, d);
  agregar_alturas(s);
  agregar_figuras(s, i);
  agregar_estrellas(s, i);
  const bool luna_arriba = d.lugar_luna.altura >= 0, cometa_arriba = d.lugar_cometa.altura >= 0;
  colocacion z(ancho, alto);
  std::string horizonte;  // drawn over the sky and the names, an obstacle to them
  agregar_horizonte(horizonte, z);
  // The names by priority: the comet's, the Moon's, the planets', the
  // bright stars', the constellations'; no name on a star of magnitude
  // estrellas_obstaculo or brighter.
  std::vector<texto_a_colocar> nombres;
  if (cometa_arriba) {
    std::string t = d.cometa + ", " + lugar_texto(d.lugar_cometa) + ", mag ";
    agregar_decimal(t, d.magnitud_cometa, 1);
    nombres.push_back(agregar_astro(s, z, "marca",
                                    "fill=\"none\" stroke=\"#ff6f3f\" stroke-width=\"2\"", 6,
                                    d.lugar_cometa, t, d.cometa));
  }
  std::string iluminada = "iluminada al ";
  agregar_fijo(iluminada, std::round(d.luna_iluminada * 100), 0);
  iluminada += " %";
  if (luna_arriba) {
    nombres.push_back(agregar_astro(
        s, z, "luna", "fill=\"#3a3a3a\" stroke=\"#a08a30\" stroke-width=\"0.8\"", radio_luna_px,
        d.lugar_luna, "Luna, " + lugar_texto(d.lugar_luna) + ", " + iluminada, "Luna"));
    agregar_fase(s, en_vista(d.lugar_luna.altura, d.lugar_luna.azimut), radio_luna_px,
                 d.luna_iluminada, direccion_en_vista(d.lugar_luna, d.lugar_sol));
  }
  for (texto_a_colocar& t : agregar_planetas(s, z, i)) nombres.push_back(std::move(t));
  for (texto_a_colocar& t : nombres_de_estrellas_brillantes(i)) nombres.push_back(std::move(t));
  std::map<std::string, std::string> abreviaturas;
  for (texto_a_colocar& t : nombres_de_constelaciones(i, abreviaturas))
    nombres.push_back(std::move(t));
  estrellas_como_obstaculos(z, i);
  s += "</g>\n";  // the names over the horizon's edge too
  for (const texto_a_colocar& t : nombres) z.colocar(t);
  for (const texto_colocado& t : z.puestos) {
    std::string aspecto = aspecto_de_nombre(t.clase);
    if (t.clase == "constelacion") aspecto += " data-abreviatura=\"" + abreviaturas[t.texto] + "\"";
    texto(s, t.clase.c_str(), t.sitio.x, t.sitio.y, t.sitio.ancla, t.tamaño, t.texto,
          aspecto.c_str());
  }
  s += horizonte;
  texto(s, "titulo", 8, 20, "start", tamaño_titulo, d.titulo, "fill=\"#fff\" font-weight=\"bold\"");
  const double y = centro_y + radio + 36;
  std::string sol = "Sol a ";
  agregar_fijo(sol, std::round(d.altura_sol * 10) / 10, 1);  // a tenth, so that -6.3 reads nautical
  sol += std::string("\u00b0: ") + luz_del_cielo(d.altura_sol) + ". Estrellas hasta mag. ";
  agregar_fijo(sol, estrellas_horizonte, 1);
  texto(s, "leyenda", 8, y, "start", tamaño_leyenda, sol + ".");
  texto(s, "leyenda", 8, y + 16, "start", tamaño_leyenda,
        "Norte arriba, este a la izquierda (mirando hacia arriba).");
  texto(s, cometa_arriba ? "leyenda cometa" : "leyenda cometa bajo-horizonte", 8, y + 32, "start",
        tamaño_texto,
        d.cometa + (cometa_arriba ? ": " + lugar_texto(d.lugar_cometa) + "."
                                  : ": bajo el horizonte (altura " + grados(d.lugar_cometa.altura) +
                                        "\u00b0)."),
        cometa_arriba ? "fill=\"#ffd27f\"" : "fill=\"#ff8f6f\" font-weight=\"bold\"");
  texto(
      s, "leyenda luna", 8, y + 48, "start", tamaño_leyenda,
      (luna_arriba ? "Luna: " + lugar_texto(d.lugar_luna)
                   : "Luna: bajo el horizonte (altura " + grados(d.lugar_luna.altura) + "\u00b0)") +
          "; " + iluminada + ".");
  s += "</svg>\n";
  return s;
}

}  // namespace observador
