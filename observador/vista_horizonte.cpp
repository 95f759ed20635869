#include "observador/vista_horizonte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "cielo/constantes.h"
#include "dibujo/cielo_datos.h"
#include "dibujo/colocacion.h"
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
constexpr double ancho = 640, alto = 720;
constexpr double centro_x = 320, centro_y = 350, radio = 290;
constexpr double tamaño_texto = 12, tamaño_titulo = 13, tamaño_cardinal = 15;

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

void agregar_estrellas(std::string& s, const instante_del_cielo& i) {
  s += "<g class=\"estrellas\" fill=\"#fff\">\n";
  for (const estrella_catalogo& e : cielo_incorporado().estrellas) {
    if (e.magnitud > estrellas_horizonte) continue;
    const lugar_horizontal h = horizontal_de_direccion(e.d, i);
    if (h.altura < 0) continue;
    const punto p = en_vista(h.altura, h.azimut);
    s += "<circle class=\"estrella\" cx=\"";
    num(s, p.x), s += "\" cy=\"", num(s, p.y), s += "\" r=\"";
    num(s, std::max(0.6, 3.4 - 0.55 * e.magnitud));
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
                              const std::string& nombre) {
  const punto p = en_vista(h.altura, h.azimut);
  s += "<circle class=\"";
  s += clase;
  s += "\" ";
  s += aspecto;
  s += " cx=\"";
  num(s, p.x), s += "\" cy=\"", num(s, p.y), s += "\" r=\"", num(s, r);
  s += "\" data-altura=\"";
  agregar_decimal(s, h.altura, 3);
  s += "\" data-azimut=\"";
  agregar_decimal(s, h.azimut, 3);
  s += "\"><title>" + escapar_html(titulo) + "</title></circle>\n";
  z.agregar_obstaculo({p.x - r - 1, p.y - r - 1, p.x + r + 1, p.y + r + 1});
  texto_a_colocar t{nombre, tamaño_texto, std::string(clase) + "-nombre", {}};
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

// The horizon, the eight points of the compass outside it and the altitude
// labels along the meridian.
void agregar_horizonte(std::string& s) {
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
    texto(s, "cardinal", x, y, "middle", k % 2 ? 11 : tamaño_cardinal, puntos[k], aspecto.c_str());
  }
  for (int a : {30, 60}) {
    const double r = radio_de_altura(a);
    texto(s, "altura-rotulo", centro_x + 3, centro_y - r - 3, "start", 10,
          std::to_string(a) + "\u00b0", "fill=\"#9fb0d0\"");
  }
}

}  // namespace

const char* luz_del_cielo(double h) { return luz_de(h).nombre; }

const char* color_del_cielo(double h) { return luz_de(h).color; }

std::string vista_horizonte(const datos_horizonte& d) {
  std::string s;
  abrir(s, d);
  agregar_alturas(s);
  agregar_figuras(s, *d.instante);
  agregar_estrellas(s, *d.instante);
  const bool luna_arriba = d.lugar_luna.altura >= 0, cometa_arriba = d.lugar_cometa.altura >= 0;
  colocacion z(ancho, alto);
  std::vector<texto_a_colocar> nombres;  // the comet's first
  if (cometa_arriba) {
    std::string t = d.cometa + ", " + lugar_texto(d.lugar_cometa) + ", mag ";
    agregar_decimal(t, d.magnitud_cometa, 1);
    nombres.push_back(agregar_astro(s, z, "marca",
                                    "fill=\"none\" stroke=\"#ff6f3f\" stroke-width=\"2\"", 6,
                                    d.lugar_cometa, t, d.cometa));
  }
  if (luna_arriba) {
    std::string t = "Luna, " + lugar_texto(d.lugar_luna) + ", iluminada al ";
    agregar_fijo(t, std::round(d.luna_iluminada * 100), 0);
    nombres.push_back(agregar_astro(s, z, "luna", "fill=\"#f3e7a8\" stroke=\"#a08a30\"", 7,
                                    d.lugar_luna, t + " %", "Luna"));
  }
  s += "</g>\n";  // the names over the horizon's edge too
  for (const texto_a_colocar& t : nombres) z.colocar(t);
  for (const texto_colocado& t : z.puestos)
    texto(s, t.clase.c_str(), t.sitio.x, t.sitio.y, t.sitio.ancla, t.tamaño, t.texto,
          "fill=\"#ffd27f\"");
  agregar_horizonte(s);
  texto(s, "titulo", 8, 20, "start", tamaño_titulo, d.titulo, "fill=\"#fff\" font-weight=\"bold\"");
  const double y = centro_y + radio + 40;
  std::string sol = "Sol a ";
  agregar_fijo(sol, std::round(d.altura_sol * 10) / 10, 1);  // a tenth, so that -6.3 reads nautical
  sol += std::string("\u00b0: ") + luz_del_cielo(d.altura_sol) +
         ". Norte arriba, este a la izquierda (mirando hacia arriba). Estrellas hasta mag. ";
  agregar_fijo(sol, estrellas_horizonte, 1);
  texto(s, "leyenda", 8, y, "start", 11, sol + ".");
  texto(s, cometa_arriba ? "leyenda cometa" : "leyenda cometa bajo-horizonte", 8, y + 16, "start",
        tamaño_texto,
        d.cometa + (cometa_arriba ? ": " + lugar_texto(d.lugar_cometa) + "."
                                  : ": bajo el horizonte (altura " + grados(d.lugar_cometa.altura) +
                                        "\u00b0)."),
        cometa_arriba ? "fill=\"#ffd27f\"" : "fill=\"#ff8f6f\" font-weight=\"bold\"");
  texto(s, "leyenda luna", 8, y + 32, "start", 11,
        luna_arriba
            ? "Luna: " + lugar_texto(d.lugar_luna) + "."
            : "Luna: bajo el horizonte (altura " + grados(d.lugar_luna.altura) + "\u00b0).");
  s += "</svg>\n";
  return s;
}

}  // namespace observador
