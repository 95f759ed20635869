// visibilidad's drawings at one hour: the finder chart (--carta) and the sky
// above the horizon (--horizonte), as standalone SVGs read back, against
// PyEphem.
//
// The frozen fixture (referencia/cartas.csv) is written by
// referencia/referencia_cartas.py, which says how to regenerate it. The
// expected pixels are projected here by the projections' own formulas
// (gnomonic about the chart's centre, x = x0 - scale xi, y = y0 - scale eta;
// stereographic from the zenith, r = R tan(z / 2)), from PyEphem's places.
// Tolerances: the comet's place within 1' (measured against PyEphem in
// noche_referencia_test.cpp: 0.08'), the Moon's within 2' (the fixture's
// Moon keeps nutation and aberration, some 30"); 1' is 0.9 px on the
// chart of 10 degrees and 0.04 px on the horizon's view near the zenith.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "comun/apoyo.h"
#include "comun/referencia.h"
#include "observador/vista_horizonte.h"
#include "sesion/orden.h"

using namespace sesion;

namespace {

namespace fs = std::filesystem;
using apoyo::resultado;

constexpr double minuto_de_arco = 1.0 / 60;  // degrees
const double grado = std::acos(-1.0) / 180;  // radians

using apoyo::copiar_ejemplo;

// The attributes of every element `etiqueta` whose class attribute is
// `clase`, in order.
using atributos = std::map<std::string, std::string>;

// The attributes (name="value") of an element's opening tag text.
atributos atributos_de(const std::string& t) {
  atributos a;
  for (std::size_t i = 0; (i = t.find("=\"", i)) != std::string::npos;) {
    std::size_t n = i;
    while (n > 0 && t[n - 1] != ' ' && t[n - 1] != '\n') --n;
    const std::size_t fin = t.find('"', i + 2);
    a[t.substr(n, i - n)] = t.substr(i + 2, fin - i - 2);
    i = fin + 1;
  }
  return a;
}

std::vector<atributos> elementos(const std::string& svg, const std::string& etiqueta,
                                 const std::string& clase) {
  std::vector<atributos> v;
  const std::string apertura = "<" + etiqueta + " ";
  for (std::size_t i = 0; (i = svg.find(apertura, i)) != std::string::npos; ++i) {
    const atributos a =
        atributos_de(svg.substr(i + apertura.size(), svg.find('>', i) - i - apertura.size()));
    if (a.count("class") && a.at("class") == clase) v.push_back(a);
  }
  return v;
}

double num(const atributos& a, const std::string& n) { return std::stod(a.at(n)); }

// The pieces of `t` between the separators `c`.
std::vector<std::string> partes(const std::string& t, char c) {
  std::vector<std::string> v;
  std::size_t i = 0;
  for (std::size_t j; (j = t.find(c, i)) != std::string::npos; i = j + 1)
    v.push_back(t.substr(i, j - i));
  v.push_back(t.substr(i));
  return v;
}

// The texts of the <text> elements whose class is `clase` or begins with
// it and a blank ("fecha extremo").
std::vector<std::string> textos(const std::string& svg, const std::string& clase) {
  std::vector<std::string> v;
  for (std::size_t i = 0; (i = svg.find("<text class=\"" + clase, i)) != std::string::npos; ++i) {
    const char siguiente = svg[i + 13 + clase.size()];
    if (siguiente != '"' && siguiente != ' ') continue;
    const std::size_t fin = svg.find('>', i), cierre = svg.find("</text>", fin);
    v.push_back(svg.substr(fin + 1, cierre - fin - 1));
  }
  return v;
}

// A well-formed XML document, by Python's parser.
bool bien_formado(const std::string& ruta) {
  const std::string orden =
      "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])' " + ruta;
  return std::system(orden.c_str()) == 0;
}

// The pixel of (ar, dec) degrees on the chart whose root is `raiz`: the
// gnomonic projection about data-ar, data-dec, north up, east left.
void en_carta(const atributos& raiz, double ar, double dec, double& x, double& y) {
  const double a0 = num(raiz, "data-ar") * 15 * grado, d0 = num(raiz, "data-dec") * grado;
  const double a = ar * grado, d = dec * grado;
  const double c = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a - a0);
  const double xi = std::cos(d) * std::sin(a - a0) / c;
  const double eta =
      (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a - a0)) / c;
  x = num(raiz, "data-x") - num(raiz, "data-escala") * xi;
  y = num(raiz, "data-y") - num(raiz, "data-escala") * eta;
}

// The pixel of (altitude, azimuth) on the horizon's view.
void en_horizonte(const atributos& raiz, double alt, double az, double& x, double& y) {
  const double r = num(raiz, "data-radio") * std::tan((90 - alt) / 2 * grado);
  x = num(raiz, "data-x") - r * std::sin(az * grado);
  y = num(raiz, "data-y") - r * std::cos(az * grado);
}

double diferencia_angular(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

struct dibujos {
  resultado r;
  std::string carta, horizonte;
};

dibujos dibujar(const apoyo::fila_csv& f, std::vector<std::string> mas = {}) {
  std::vector<std::string> a = {"--lugar",
                                f.at("latitud") + "," + f.at("longitud") + "," + f.at("altura"),
                                "--desde",
                                f.at("año") + "-" + (f.at("mes").size() < 2 ? "0" : "") +
                                    f.at("mes") + "-" + (f.at("dia").size() < 2 ? "0" : "") +
                                    f.at("dia"),
                                "--cometa",
                                f.at("cometa"),
                                "--hora",
                                f.at("hora"),
                                "--carta",
                                "carta.svg",
                                "--horizonte",
                                "horizonte.svg"};
  if (!f.at("zona").empty()) a.insert(a.end(), {"--zona", f.at("zona")});
  a.insert(a.end(), mas.begin(), mas.end());
  dibujos d;
  d.r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, a, "");
  if (fs::exists("carta.svg")) d.carta = apoyo::leer("carta.svg");
  if (fs::exists("horizonte.svg")) d.horizonte = apoyo::leer("horizonte.svg");
  return d;
}

std::map<std::string, apoyo::fila_csv> casos() {
  std::map<std::string, apoyo::fila_csv> v;
  for (const apoyo::fila_csv& f : apoyo::leer_filas_csv(std::string(EFEMERIDES_FUENTES) +
                                                        "/tests/observador/referencia/cartas.csv"))
    v[f.at("caso")] = f;
  return v;
}

TEST(Cartas, LaCartaCentradaEnElCometaConLaLunaDondeCaen) {
  // The night of 2027 January 21 over Madrid, 82P/Gehrels 3.3 degrees from
  // the full Moon; the same instant by the UTC clock and by Europe/Madrid's.
  for (const char* nombre : {"luna_utc", "luna_madrid"}) {
    SCOPED_TRACE(nombre);
    apoyo::carpeta_temporal carpeta;
    copiar_ejemplo();
    const apoyo::fila_csv f = casos().at(nombre);
    const dibujos d = dibujar(f);
    ASSERT_EQ(d.r.estado, salida_hecho) << d.r.errores;
    EXPECT_EQ(d.r.pantalla, "") << "without --paso, only the drawings";
    // Each drawing said on standard error, one line, with its instant and
    // file; nothing more with --csv.
    const std::string cuando =
        std::string(nombre) == "luna_utc" ? "2027-01-22 00:00 UTC" : "2027-01-22 01:00 CET";
    EXPECT_TRUE(apoyo::contiene(d.r.errores, "visibilidad: la carta de 82P/Gehrels del " + cuando +
                                                 " en 'carta.svg'\n"
                                                 "visibilidad: el cielo sobre el horizonte del " +
                                                 cuando + " en 'horizonte.svg'\n"))
        << d.r.errores;
    EXPECT_FALSE(apoyo::contiene(dibujar(f, {"--csv"}).r.errores, "en 'carta.svg'"));
    EXPECT_TRUE(bien_formado("carta.svg"));
    const std::vector<atributos> raiz = elementos(d.carta, "svg", "cielo");
    ASSERT_EQ(raiz.size(), 1u);
    const double ar = apoyo::numero_de(f, "a_ra"), dec = apoyo::numero_de(f, "a_dec");
    EXPECT_NEAR(diferencia_angular(num(raiz[0], "data-ar") * 15, ar) * std::cos(dec * grado), 0,
                minuto_de_arco);
    EXPECT_NEAR(num(raiz[0], "data-dec"), dec, minuto_de_arco);
    // The field: 10 degrees over the frame's height (558 - 26 px).
    EXPECT_NEAR(num(raiz[0], "data-escala") * std::tan(5 * grado) * 2, 558 - 26, 0.01);

    const std::vector<atributos> elegida = elementos(d.carta, "circle", "marca elegida");
    ASSERT_EQ(elegida.size(), 1u);
    double x, y;
    en_carta(raiz[0], ar, dec, x, y);
    const double px =
        num(raiz[0], "data-escala") * grado * minuto_de_arco;  // a minute of arc, pixels
    EXPECT_NEAR(num(elegida[0], "cx"), x, 1 * px + 0.05);
    EXPECT_NEAR(num(elegida[0], "cy"), y, 1 * px + 0.05);
    // Every whole hour of UTC of the night (18:25 to 06:33 UT at -12
    // degrees) has its mark, 19:00 to 06:00, the hour's among them, which
    // is labelled first.
    EXPECT_EQ(elementos(d.carta, "circle", "marca").size() + 1, 12u);
    EXPECT_NE(
        d.carta.find(std::string(">") + (f.at("zona").empty() ? "00:00" : "01:00") + "</text>"),
        std::string::npos);

    const std::vector<atributos> luna = elementos(d.carta, "circle", "luna");
    ASSERT_EQ(luna.size(), 1u);
    const double la = apoyo::numero_de(f, "luna_ra"), ld = apoyo::numero_de(f, "luna_dec");
    en_carta(raiz[0], la, ld, x, y);
    EXPECT_NEAR(num(luna[0], "cx"), x, 2 * px + 0.05);
    EXPECT_NEAR(num(luna[0], "cy"), y, 2 * px + 0.05);
    EXPECT_NEAR(num(luna[0], "r"), 0.27 * 60 * px, 0.02 * 60 * px) << "the Moon's apparent radius";
    // North up and east left: the Moon, 1 degree east and 3 north of the
    // comet, is left of and above its mark.
    EXPECT_LT(num(luna[0], "cx"), num(elegida[0], "cx") - 0.8 * 60 * px);
    EXPECT_LT(num(luna[0], "cy"), num(elegida[0], "cy") - 3 * 60 * px);
  }
}

TEST(Cartas, ElHorizonteConElCometaLaLunaYLosRumbos) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const apoyo::fila_csv f = casos().at("luna_utc");
  const dibujos d = dibujar(f);
  ASSERT_EQ(d.r.estado, salida_hecho) << d.r.errores;
  EXPECT_TRUE(bien_formado("horizonte.svg"));
  const std::vector<atributos> raiz = elementos(d.horizonte, "svg", "horizonte");
  ASSERT_EQ(raiz.size(), 1u);
  EXPECT_NEAR(num(raiz[0], "data-altura-sol"), apoyo::numero_de(f, "sol_alt"), 0.05);
  EXPECT_NE(d.horizonte.find("noche cerrada"), std::string::npos) << "the Sun at -69 degrees";
  struct astro {
    const char* clase;
    const char* alt;
    const char* az;
    double tolerancia;
  } astros[] = {{"marca", "alt", "az", minuto_de_arco},
                {"luna", "luna_alt", "luna_az", 2 * minuto_de_arco}};
  for (const astro& a : astros) {
    SCOPED_TRACE(a.clase);
    const std::vector<atributos> e = elementos(d.horizonte, "circle", a.clase);
    ASSERT_EQ(e.size(), 1u);
    const double alt = apoyo::numero_de(f, a.alt), az = apoyo::numero_de(f, a.az);
    EXPECT_NEAR(num(e[0], "data-altura"), alt, a.tolerancia);
    EXPECT_NEAR(diferencia_angular(num(e[0], "data-azimut"), az) * std::cos(alt * grado), 0,
                a.tolerancia);
    double x, y;
    en_horizonte(raiz[0], alt, az, x, y);
    EXPECT_NEAR(num(e[0], "cx"), x, 0.3);
    EXPECT_NEAR(num(e[0], "cy"), y, 0.3);
  }
  // The points of the compass outside the horizon: north up, east left,
  // south down, west right.
  const double x0 = num(raiz[0], "data-x"), y0 = num(raiz[0], "data-y"),
               r = num(raiz[0], "data-radio");
  std::map<std::string, atributos> rumbos;
  const std::string apertura = "<text class=\"cardinal\" ";
  for (std::size_t i = 0; (i = d.horizonte.find(apertura, i)) != std::string::npos; ++i) {
    const std::size_t fin = d.horizonte.find('>', i), cierre = d.horizonte.find("</text>", fin);
    rumbos[d.horizonte.substr(fin + 1, cierre - fin - 1)] =
        atributos_de(d.horizonte.substr(i, fin - i));
  }
  ASSERT_EQ(rumbos.size(), 8u);
  EXPECT_NEAR(num(rumbos["N"], "x"), x0, 0.1);
  EXPECT_LT(num(rumbos["N"], "y"), y0 - r);
  EXPECT_NEAR(num(rumbos["S"], "x"), x0, 0.1);
  EXPECT_GT(num(rumbos["S"], "y"), y0 + r);
  EXPECT_LT(num(rumbos["E"], "x"), x0 - r);
  EXPECT_GT(num(rumbos["O"], "x"), x0 + r);
  EXPECT_LT(num(rumbos["NE"], "x"), x0);
  EXPECT_LT(num(rumbos["NE"], "y"), y0);
  // Bright stars and the constellation figures are drawn, none below the
  // horizon.
  const std::vector<atributos> estrellas = elementos(d.horizonte, "circle", "estrella");
  EXPECT_GT(estrellas.size(), 500u);
  for (const atributos& e : estrellas) ASSERT_GE(num(e, "data-altura"), 0);
  EXPECT_EQ(elementos(d.horizonte, "path", "figura").size(), 1u);
}

TEST(Cartas, LaLuzDelCieloPorLaAlturaDelSol) {
  // The twilights end with the Sun's centre 6, 12 and 18 degrees below the
  // horizon; each light its own colour.
  struct caso {
    double altura;
    const char* luz;
  } casos[] = {{10, "d\u00eda"},
               {0, "d\u00eda"},
               {-0.1, "crep\u00fasculo civil"},
               {-6, "crep\u00fasculo civil"},
               {-6.1, "crep\u00fasculo n\u00e1utico"},
               {-12, "crep\u00fasculo n\u00e1utico"},
               {-12.1, "crep\u00fasculo astron\u00f3mico"},
               {-18, "crep\u00fasculo astron\u00f3mico"},
               {-18.1, "noche cerrada"},
               {-90, "noche cerrada"}};
  std::map<std::string, std::string> colores;
  for (const caso& c : casos) {
    EXPECT_STREQ(observador::luz_del_cielo(c.altura), c.luz) << c.altura;
    colores[c.luz] = observador::color_del_cielo(c.altura);
  }
  std::set<std::string> distintos;
  for (const auto& [luz, color] : colores) distintos.insert(color);
  EXPECT_EQ(distintos.size(), 5u);
}

TEST(Cartas, UnCometaBajoElHorizonteTieneSuCartaYLaVistaLoDice) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const apoyo::fila_csv f = casos().at("bajo_horizonte");
  ASSERT_LT(apoyo::numero_de(f, "alt"), -2);
  const dibujos d = dibujar(f, {"--campo-carta", "4"});
  ASSERT_EQ(d.r.estado, salida_hecho) << d.r.errores;
  EXPECT_TRUE(bien_formado("carta.svg"));
  EXPECT_TRUE(bien_formado("horizonte.svg"));
  const std::vector<atributos> raiz = elementos(d.carta, "svg", "cielo");
  ASSERT_EQ(raiz.size(), 1u);
  EXPECT_NEAR(num(raiz[0], "data-dec"), apoyo::numero_de(f, "a_dec"), minuto_de_arco);
  EXPECT_NEAR(num(raiz[0], "data-escala") * std::tan(2 * grado) * 2, 558 - 26, 0.01);
  EXPECT_EQ(elementos(d.carta, "circle", "marca elegida").size(), 1u);
  EXPECT_TRUE(elementos(d.carta, "circle", "luna").empty()) << "the Moon is 100 degrees away";
  EXPECT_TRUE(elementos(d.horizonte, "circle", "marca").empty());
  EXPECT_NE(d.horizonte.find("C/2024 J3 (ATLAS): bajo el horizonte (altura -3\u00b0)."),
            std::string::npos);
  const std::string iluminada =
      std::to_string(std::lround(apoyo::numero_de(f, "luna_fase") * 100));  // 52
  EXPECT_NE(d.horizonte.find("Luna: bajo el horizonte (altura 0\u00b0); iluminada al " + iluminada +
                             " %."),
            std::string::npos)
      << "the Moon's centre 0.24 degree below";
  // The hours of the night the comet is above the horizon have their marks
  // (19:00 to 22:00 and 03:00 to 06:00 UTC by PyEphem, 0.23 degree or more
  // from it), the hour asked for its own; any labelled hour is one of them.
  std::set<std::string> arriba;
  for (const std::string& h : partes(f.at("horas_arriba"), ';'))
    arriba.insert((h.size() < 2 ? "0" : "") + h + ":00");
  EXPECT_EQ(elementos(d.carta, "circle", "marca").size(), arriba.size());
  arriba.insert(f.at("hora"));
  for (const std::string& t : textos(d.carta, "fecha"))
    EXPECT_TRUE(arriba.count(t)) << t << " labelled, the comet below the horizon";
}

TEST(Cartas, LineaErroneaYArchivoQueNoSePuedeEscribir) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  struct caso {
    std::vector<std::string> argumentos;
    std::string mensaje;
  } errores[] = {
      {{"--cometa", "11", "--carta", "c.svg"}, "--carta y --horizonte necesitan --hora"},
      {{"--hora", "22:00", "--carta", "c.svg"}, "son del cometa de --cometa"},
      {{"--cometa", "11", "--paso", "60", "--hora", "22:00"}, "--hora es de --carta y --horizonte"},
      {{"--cometa", "11", "--hora", "24:00", "--carta", "c.svg"}, "no es una hora HH:MM"},
      {{"--cometa", "11", "--hora", "22:5", "--carta", "c.svg"}, "no es una hora HH:MM"},
      {{"--cometa", "11", "--hora", "-1:30", "--carta", "c.svg"}, "no es una hora HH:MM"},
      {{"--cometa", "11", "--hora", "22:00", "--horizonte", "-"}, "--horizonte"},
      {{"--cometa", "11", "--hora", "22:00", "--carta", "c.svg", "--campo-carta", "90"},
       "--campo-carta"},
      {{"--cometa", "11", "--hora", "22:00", "--carta", "c.svg", "--campo", "0"}, "--campo"},
      {{"--cometa", "11", "--hora", "22:00", "--carta", "c.svg", "--campo", "3000"}, "--campo"},
      {{"--cometa", "11", "--hora", "22:00", "--horizonte", "c.svg", "--campo", "30"},
       "--campo y --espejo son de --carta"},
      {{"--cometa", "11", "--hora", "22:00", "--horizonte", "c.svg", "--espejo"},
       "--campo y --espejo son de --carta"},
      {{"--cometa", "11", "--paso", "60", "--rojo"}, "--rojo es de --carta y --horizonte"},
  };
  for (caso& c : errores) {
    c.argumentos.insert(c.argumentos.begin(), {"--lugar", "40,0", "--desde", "2027-01-15"});
    const resultado e = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, c.argumentos, "");
    EXPECT_EQ(e.estado, salida_uso) << c.mensaje;
    EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
    EXPECT_FALSE(fs::exists("c.svg"));
  }
  // A file that cannot be written (its folder is missing): status 3, the
  // other one still written over the one before.
  apoyo::escribir("horizonte.svg", "antes");
  const resultado e = apoyo::ejecutar_proceso(
      VISIBILIDAD_BIN,
      {"--lugar", "40,0", "--desde", "2027-01-15", "--cometa", "11", "--hora", "22:00", "--carta",
       "no/hay/carpeta.svg", "--horizonte", "horizonte.svg"},
      "");
  EXPECT_EQ(e.estado, salida_archivos);
  EXPECT_NE(e.errores.find("no se puede escribir la carta en 'no/hay/carpeta.svg': "),
            std::string::npos)
      << e.errores;
  EXPECT_NE(apoyo::leer("horizonte.svg"), "antes");
  const resultado g =
      apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                              {"--lugar", "40,0", "--desde", "2027-01-15", "--cometa", "11",
                               "--hora", "22:00", "--horizonte", "no/hay/h.svg"},
                              "");
  EXPECT_EQ(g.estado, salida_archivos);
}

// Eyepiece fields of 30' and 60' about the hour's mark, on a mirrored
// chart: each circle's radius the gnomonic projection's of its half
// diameter from the centre, the mark's place; the Moon, 1 degree east of the
// comet, now to its right; the east arrow to the right too.
TEST(Cartas, CamposDeOcularEnLaMarcaYCartaEnEspejo) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const apoyo::fila_csv f = casos().at("luna_utc");
  const dibujos d = dibujar(f, {"--campo", "30", "--campo=60", "--espejo"});
  ASSERT_EQ(d.r.estado, salida_hecho) << d.r.errores;
  const std::vector<atributos> raiz = elementos(d.carta, "svg", "cielo");
  ASSERT_EQ(raiz.size(), 1u);
  EXPECT_EQ(raiz[0].at("data-espejo"), "1");
  EXPECT_NE(d.carta.find("este a la derecha (en espejo)"), std::string::npos);
  const std::vector<atributos> elegida = elementos(d.carta, "circle", "marca elegida");
  ASSERT_EQ(elegida.size(), 1u);
  const std::vector<atributos> campos = elementos(d.carta, "circle", "campo");
  ASSERT_EQ(campos.size(), 2u);
  const double escala = num(raiz[0], "data-escala");
  for (std::size_t k = 0; k < 2; ++k) {
    const double minutos = k == 0 ? 30 : 60;
    EXPECT_EQ(num(campos[k], "data-minutos"), minutos);
    EXPECT_NEAR(num(campos[k], "cx"), num(elegida[0], "cx"), 0.05);
    EXPECT_NEAR(num(campos[k], "cy"), num(elegida[0], "cy"), 0.05);
    EXPECT_NEAR(num(campos[k], "r"), escala * std::tan(minutos / 120 * grado), 0.1) << minutos;
  }
  const std::vector<std::string> rotulos = textos(d.carta, "campo");
  EXPECT_EQ(std::set<std::string>(rotulos.begin(), rotulos.end()),
            (std::set<std::string>{"campo 30\u2032", "campo 60\u2032"}));
  const std::vector<atributos> luna = elementos(d.carta, "circle", "luna");
  ASSERT_EQ(luna.size(), 1u);
  const double px = escala * grado * minuto_de_arco;
  EXPECT_GT(num(luna[0], "cx"), num(elegida[0], "cx") + 0.8 * 60 * px);
  EXPECT_LT(num(luna[0], "cy"), num(elegida[0], "cy") - 3 * 60 * px);
}

// The eyepiece circles' labels give way to the hour labels: 82P/Gehrels
// moves a few pixels in the night of 2027 January 15, so its hour marks
// crowd inside the 30' circle, and the hours labelled without circles are
// still labelled with them, the circles' labels too.
TEST(Cartas, LosCamposDeOcularNoQuitanLasHoras) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const std::vector<std::string> orden = {"--lugar",  "40.4,-3.7", "--desde", "2027-01-15",
                                          "--cometa", "11",        "--hora",  "22:00",
                                          "--carta",  "c.svg"};
  ASSERT_EQ(apoyo::ejecutar_proceso(VISIBILIDAD_BIN, orden, "").estado, salida_hecho);
  const std::vector<std::string> sin_campos = textos(apoyo::leer("c.svg"), "fecha");
  ASSERT_GE(sin_campos.size(), 3u);
  std::vector<std::string> con = orden;
  con.insert(con.end(), {"--campo", "30", "--campo", "60"});
  ASSERT_EQ(apoyo::ejecutar_proceso(VISIBILIDAD_BIN, con, "").estado, salida_hecho);
  const std::string carta = apoyo::leer("c.svg");
  const std::vector<std::string> con_campos = textos(carta, "fecha");
  EXPECT_EQ(std::set<std::string>(con_campos.begin(), con_campos.end()),
            std::set<std::string>(sin_campos.begin(), sin_campos.end()));
  const std::vector<std::string> rotulos = textos(carta, "campo");
  EXPECT_EQ(std::set<std::string>(rotulos.begin(), rotulos.end()),
            (std::set<std::string>{"campo 30\u2032", "campo 60\u2032"}));
}

// A planet of the fixture: its name, apparent altitude and azimuth and
// astrometric J2000 place, degrees.
struct planeta_referencia {
  std::string nombre;
  double alt, az, ar, dec;
};

std::vector<planeta_referencia> planetas_de(const apoyo::fila_csv& f) {
  std::vector<planeta_referencia> v;
  for (const std::string& p : partes(f.at("planetas"), ';')) {
    const std::vector<std::string> c = partes(p, ':');
    v.push_back({c[0], std::stod(c[1]), std::stod(c[2]), std::stod(c[3]), std::stod(c[4])});
  }
  return v;
}

// Every planet above the horizon drawn where PyEphem puts it (within 1':
// the view leaves out the annual aberration's 20" and the parallax) and
// named; none below it.
TEST(Cartas, LosPlanetasSobreElHorizonteConSuNombre) {
  for (const char* nombre : {"luna_utc", "luna_creciente"}) {
    SCOPED_TRACE(nombre);
    apoyo::carpeta_temporal carpeta;
    copiar_ejemplo();
    const apoyo::fila_csv f = casos().at(nombre);
    const dibujos d = dibujar(f);
    ASSERT_EQ(d.r.estado, salida_hecho) << d.r.errores;
    const atributos raiz = elementos(d.horizonte, "svg", "horizonte").at(0);
    std::map<std::string, atributos> dibujados;
    for (const atributos& a : elementos(d.horizonte, "circle", "planeta"))
      dibujados[a.at("data-nombre")] = a;
    const std::vector<std::string> nombres = textos(d.horizonte, "planeta-nombre");
    std::size_t arriba = 0;
    for (const planeta_referencia& p : planetas_de(f)) {
      SCOPED_TRACE(p.nombre);
      if (p.alt < -0.5) {
        EXPECT_FALSE(dibujados.count(p.nombre));
        continue;
      }
      if (p.alt < 0.5) continue;
      ++arriba;
      ASSERT_TRUE(dibujados.count(p.nombre));
      const atributos& a = dibujados[p.nombre];
      EXPECT_NEAR(num(a, "data-altura"), p.alt, minuto_de_arco);
      EXPECT_NEAR(diferencia_angular(num(a, "data-azimut"), p.az) * std::cos(p.alt * grado), 0,
                  minuto_de_arco);
      EXPECT_NEAR(diferencia_angular(num(a, "data-ar") * 15, p.ar) * std::cos(p.dec * grado), 0,
                  minuto_de_arco);
      EXPECT_NEAR(num(a, "data-dec"), p.dec, minuto_de_arco);
      double x, y;
      en_horizonte(raiz, p.alt, p.az, x, y);
      EXPECT_NEAR(num(a, "cx"), x, 0.3);
      EXPECT_NEAR(num(a, "cy"), y, 0.3);
      EXPECT_NE(std::find(nombres.begin(), nombres.end(), p.nombre), nombres.end());
    }
    EXPECT_EQ(dibujados.size(), arriba);
    EXPECT_GE(arriba, 3u);  // Mars, Jupiter and Uranus; Jupiter, Saturn, Uranus and Neptune
  }
}

// The Moon's lit part: its area the lit fraction PyEphem gives of the
// disc, turned toward the Sun along the great circle between them (the
// direction projected here from PyEphem's altitudes and azimuths); the
// legend gives the fraction.
TEST(Cartas, LaFaseDeLaLunaVueltaAlSol) {
  for (const char* nombre : {"luna_creciente", "luna_utc"}) {
    SCOPED_TRACE(nombre);
    apoyo::carpeta_temporal carpeta;
    copiar_ejemplo();
    const apoyo::fila_csv f = casos().at(nombre);
    const dibujos d = dibujar(f);
    ASSERT_EQ(d.r.estado, salida_hecho) << d.r.errores;
    const double k = apoyo::numero_de(f, "luna_fase");
    const atributos raiz = elementos(d.horizonte, "svg", "horizonte").at(0);
    const atributos luna = elementos(d.horizonte, "circle", "luna").at(0);
    const std::vector<atributos> fase = elementos(d.horizonte, "path", "luna-fase");
    ASSERT_EQ(fase.size(), 1u);
    EXPECT_NEAR(num(fase[0], "data-iluminada"), k, 0.01);
    // The polygon's area and centroid (shoelace).
    std::vector<std::pair<double, double>> p;
    const std::string& camino = fase[0].at("d");
    for (std::size_t i = 0; i < camino.size();) {
      const std::size_t j = camino.find_first_of("MLZ", i + 1);
      if (camino[i] != 'Z') {
        const std::string paso = camino.substr(i + 1, j - i - 1);
        const std::size_t blanco = paso.find(' ');
        p.push_back({std::stod(paso.substr(0, blanco)), std::stod(paso.substr(blanco + 1))});
      }
      if (j == std::string::npos) break;
      i = j;
    }
    ASSERT_GT(p.size(), 20u);
    double area = 0, gx = 0, gy = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto [x0, y0] = p[i];
      const auto [x1, y1] = p[(i + 1) % p.size()];
      const double c = x0 * y1 - x1 * y0;
      area += c / 2, gx += (x0 + x1) * c / 6, gy += (y0 + y1) * c / 6;
    }
    gx /= area, gy /= area;
    const double r = num(luna, "r");
    EXPECT_NEAR(std::abs(area) / (std::acos(-1.0) * r * r), k, 0.02);
    EXPECT_NE(d.horizonte.find("iluminada al " + std::to_string(std::lround(k * 100)) + " %."),
              std::string::npos);
    if (k > 0.9) continue;  // a full disc has no direction
    // A point 0.5 degree from the Moon toward the Sun, on the view.
    auto vector_de = [](double alt, double az) {
      return std::vector<double>{std::cos(alt * grado) * std::cos(az * grado),
                                 std::cos(alt * grado) * std::sin(az * grado),
                                 std::sin(alt * grado)};
    };
    const std::vector<double> m =
        vector_de(apoyo::numero_de(f, "luna_alt"), apoyo::numero_de(f, "luna_az"));
    const std::vector<double> sol =
        vector_de(apoyo::numero_de(f, "sol_alt"), apoyo::numero_de(f, "sol_az"));
    const double c = m[0] * sol[0] + m[1] * sol[1] + m[2] * sol[2];
    std::vector<double> q(3);
    for (int i = 0; i < 3; ++i)
      q[i] = m[i] + 0.5 * grado * (sol[i] - c * m[i]) / std::sqrt(1 - c * c);
    double x0, y0, x1, y1;
    en_horizonte(raiz, apoyo::numero_de(f, "luna_alt"), apoyo::numero_de(f, "luna_az"), x0, y0);
    en_horizonte(raiz, std::asin(q[2] / std::hypot(q[0], q[1], q[2])) / grado,
                 std::atan2(q[1], q[0]) / grado, x1, y1);
    const double hacia_sol = std::atan2(y1 - y0, x1 - x0) / grado;
    const double hacia_luz = std::atan2(gy - num(luna, "cy"), gx - num(luna, "cx")) / grado;
    EXPECT_LT(diferencia_angular(hacia_sol, hacia_luz), 3);
  }
}

// The constellations at the zenith and at altitudes 30 and 60 degrees all
// round (by PyEphem's boundaries) are named, and the stars of magnitude
// 1.5 or brighter higher than 6 degrees; none of those below 4 degrees.
TEST(Cartas, ElHorizonteNombraLasConstelacionesYLasEstrellasBrillantes) {
  for (const char* nombre : {"luna_utc", "bajo_horizonte", "luna_creciente"}) {
    SCOPED_TRACE(nombre);
    apoyo::carpeta_temporal carpeta;
    copiar_ejemplo();
    const apoyo::fila_csv f = casos().at(nombre);
    const dibujos d = dibujar(f);
    ASSERT_EQ(d.r.estado, salida_hecho) << d.r.errores;
    std::set<std::string> nombradas;
    for (const atributos& a : elementos(d.horizonte, "text", "constelacion"))
      nombradas.insert(a.at("data-abreviatura"));
    for (const std::string& c : partes(f.at("constelaciones"), ';'))
      EXPECT_TRUE(nombradas.count(c)) << c;
    const std::vector<std::string> v = textos(d.horizonte, "estrella-nombre");
    const std::set<std::string> estrellas(v.begin(), v.end());
    for (const std::string& e : partes(f.at("estrellas"), ';')) {
      const std::vector<std::string> c = partes(e, ':');
      if (std::stod(c[1]) > 6) {
        EXPECT_TRUE(estrellas.count(c[0])) << c[0];
      } else if (std::stod(c[1]) < 4) {
        EXPECT_FALSE(estrellas.count(c[0])) << c[0];
      }
    }
  }
}

// With --rojo both drawings are red on black: every colour of a fill or a
// stroke a red (#RR0000) or black, the comet's marks too, the texts that
// inherit their fill red; the same elements as without it.
TEST(Cartas, EnRojoSoloRojosSobreNegro) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const apoyo::fila_csv f = casos().at("luna_utc");
  const dibujos claro = dibujar(f, {"--campo", "30"});
  const dibujos rojo = dibujar(f, {"--campo", "30", "--rojo"});
  ASSERT_EQ(rojo.r.estado, salida_hecho) << rojo.r.errores;
  for (const auto& [normal, en_rojo] :
       {std::pair{claro.carta, rojo.carta}, std::pair{claro.horizonte, rojo.horizonte}}) {
    EXPECT_EQ(std::count(en_rojo.begin(), en_rojo.end(), '<'),
              std::count(normal.begin(), normal.end(), '<'));
    std::size_t colores = 0;
    const std::regex color(" (fill|stroke)=\"([^\"]*)\"");
    for (auto m = std::sregex_iterator(en_rojo.begin(), en_rojo.end(), color);
         m != std::sregex_iterator(); ++m) {
      const std::string c = (*m)[2];
      if (c == "none") continue;
      ++colores;
      ASSERT_EQ(c.size(), 7u) << c;
      EXPECT_EQ(c.substr(3), "0000") << c;
    }
    EXPECT_GT(colores, 20u);
    const std::size_t raiz = en_rojo.find("<svg ");
    EXPECT_NE(en_rojo.substr(raiz, en_rojo.find('>', raiz) - raiz).find("data-rojo=\"1\""),
              std::string::npos);
  }
  EXPECT_NE(elementos(rojo.carta, "circle", "marca elegida").at(0).at("fill"), "#000000");
  EXPECT_TRUE(bien_formado("carta.svg"));
  EXPECT_TRUE(bien_formado("horizonte.svg"));
}

}  // namespace
