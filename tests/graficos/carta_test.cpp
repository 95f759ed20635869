// The finder charts' pieces: the label placement pass, the sky files read
// and the one built in, and whole charts of hand-made tracks.
#include "dibujo/carta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "astro/calendario.h"
#include "astro/constelaciones.h"
#include "comun/referencia.h"
#include "dibujo/cielo_datos.h"
#include "dibujo/colocacion.h"
#include "dibujo/texto.h"
#include "graficos/carta_registro.h"

using namespace sesion;
using namespace astro;
using namespace dibujo;
using namespace catalogo;
using namespace graficos;

namespace {

const double grado = std::acos(-1.0) / 180;  // radians

TEST(Colocacion, CadaTextoEnSuPrimerSitioLibre) {
  colocacion z(200, 100);
  // 5 characters of 10 px: 34 px wide and 12.5 px high, 1 px free around.
  const caja c = caja_de_texto("abcde", 10, {100, 50, "middle"});
  EXPECT_NEAR(c.x0, 83 - 1, 1e-9);
  EXPECT_NEAR(c.x1, 117 + 1, 1e-9);
  EXPECT_NEAR(c.y0, 50 - 9.5 - 1, 1e-9);
  EXPECT_NEAR(c.y1, 50 + 3 + 1, 1e-9);
  EXPECT_NEAR(caja_de_texto("\u00c1ngel", 10, {0, 0, "start"}).x1, 35,
              1e-9);  // five characters, six bytes

  EXPECT_TRUE(z.colocar({"primero", 10, "a", {{10, 20, "start"}}}));
  // The first place overlaps it: the second is taken.
  EXPECT_TRUE(z.colocar({"segundo", 10, "b", {{20, 22, "start"}, {20, 60, "start"}}}));
  EXPECT_EQ(z.puestos.back().sitio.y, 60);
  // No free place, or only outside the frame: dropped.
  EXPECT_FALSE(
      z.colocar({"tercero", 10, "c", {{15, 21, "start"}, {190, 60, "start"}, {10, 5, "start"}}}));
  EXPECT_EQ(z.puestos.size(), 2u);
  // An obstacle is avoided by the texts that avoid obstacles.
  z.agregar_obstaculo({100, 80, 110, 90});
  EXPECT_FALSE(z.colocar({"x", 10, "d", {{105, 88, "middle"}}}));
  EXPECT_TRUE(z.colocar({"x", 10, "d", {{105, 88, "middle"}}, false}));
}

const char* const estrellas_prueba =
    "# a comment\n"
    "10000 -20000 500\n"
    "350500 -19000 799\n";
const char* const figuras_prueba = "Ori 83.001 -5.910 85.190 -1.943\n";
const char* const limites_prueba = "Ori Tau 80.000 0.000 80.000 10.000 85.000 10.000\n";
const char* const rotulos_prueba = "Ori 83.800 5.000\n";
const char* const objetos_prueba =
    "10685 41269 344 s 1891 617 M 31|Galaxia de Andr\u00f3meda\n"
    "35637 42348 1010 s 135 25 NGC 891\n";
const char* const nombres_prueba = "279235 38784 3 Vega\n101287 -16716 500 \u03b1 CMa\n";
const char* const via_lactea_prueba = "10.00 0.00 20.00 5.00 10.00 0.00\n";

textos_cielo textos_prueba() {
  return {estrellas_prueba, figuras_prueba, limites_prueba,   rotulos_prueba,
          objetos_prueba,   nombres_prueba, via_lactea_prueba};
}

TEST(CieloDatos, ArchivosLeidos) {
  cielo_catalogo c;
  ASSERT_EQ(leer_cielo(textos_prueba(), c), "");
  ASSERT_EQ(c.estrellas.size(), 2u);
  EXPECT_EQ(c.estrellas[1].ar_grados, 350.5);
  EXPECT_EQ(c.estrellas[1].magnitud, 7.99);
  ASSERT_EQ(c.figuras.size(), 1u);
  EXPECT_EQ(c.figuras[0].puntos.size(), 2u);
  ASSERT_EQ(c.limites.size(), 1u);
  EXPECT_EQ(c.limites[0].otra, "Tau");
  EXPECT_EQ(c.limites[0].puntos.size(), 3u);
  EXPECT_EQ(c.rotulos[0].abreviatura, "Ori");
  ASSERT_EQ(c.objetos.size(), 2u);
  EXPECT_EQ(c.objetos[0].nombre, "M 31");
  EXPECT_EQ(c.objetos[0].comun, "Galaxia de Andr\u00f3meda");
  EXPECT_EQ(c.objetos[0].mayor_minutos, 189.1);
  EXPECT_EQ(c.objetos[0].menor_minutos, 61.7);
  EXPECT_EQ(c.objetos[1].nombre, "NGC 891");
  EXPECT_EQ(c.objetos[1].comun, "");
  EXPECT_EQ(c.objetos[1].magnitud, 10.1);
  EXPECT_EQ(clase_de(c.objetos[1]), clase_objeto::galaxia);
  ASSERT_EQ(c.nombres.size(), 2u);
  EXPECT_EQ(c.nombres[1].nombre, "\u03b1 CMa");
  EXPECT_EQ(c.nombres[0].magnitud, 0.03);
  ASSERT_EQ(c.via_lactea.size(), 1u);
  EXPECT_EQ(c.via_lactea[0].puntos.size(), 3u);

  // Each case replaces one file's text with a bad one.
  const struct {
    std::string_view textos_cielo::*archivo;
    std::string_view texto;
    std::string error;
  } malos[] = {
      {&textos_cielo::estrellas, "10000 -19000 500\n10000 -20000 500\n",
       "estrellas.txt, l\u00ednea 2"},  // out of order
      {&textos_cielo::estrellas, "360000 0 500\n", "estrellas.txt, l\u00ednea 1"},
      {&textos_cielo::estrellas, "10000 91000 500\n", "estrellas.txt, l\u00ednea 1"},
      {&textos_cielo::estrellas, "10000 0 500 6\n", "estrellas.txt, l\u00ednea 1"},
      {&textos_cielo::estrellas, "10000 0 5.5\n",
       "estrellas.txt, l\u00ednea 1"},  // not whole hundredths
      {&textos_cielo::figuras, "#\nOri 83 -5\n",
       "figuras.txt, l\u00ednea 2"},  // one point is no line
      {&textos_cielo::figuras, "Ori 83 -5 84\n", "figuras.txt, l\u00ednea 1"},
      {&textos_cielo::objetos, "10 20 300 xx 0 0 M 1\n",
       "objetos.txt, l\u00ednea 1"},  // no such type
      {&textos_cielo::objetos, "10 20 300 s 10 20 NGC 1\n",
       "objetos.txt, l\u00ednea 1"},  // minor axis over the major
      {&textos_cielo::objetos, "10 20 300 s 10 5\n",
       "objetos.txt, l\u00ednea 1"},  // no designation
      {&textos_cielo::nombres, "10 20 300 A\n10 20 200 B\n",
       "nombres.txt, l\u00ednea 2"},  // not brightest first
      {&textos_cielo::via_lactea, "10 0\n", "via_lactea.txt, l\u00ednea 1"},
  };
  for (const auto& m : malos) {
    textos_cielo t = textos_prueba();
    t.*m.archivo = m.texto;
    EXPECT_EQ(leer_cielo(t, c), m.error) << m.error;
  }
}

TEST(CieloDatos, ElCieloIncorporado) {
  // A damaged sky would read as an empty catalogue and its error.
  ASSERT_EQ(leer_cielo_incorporado().error, "");
  const cielo_catalogo& c = cielo_incorporado();
  // stars.14.json of d3-celestial 0.7.35 holds 108,003 stars to magnitude 10.
  EXPECT_EQ(c.estrellas.size(), 108003u);
  for (const estrella_catalogo& e : c.estrellas) ASSERT_LE(e.magnitud, 10.0);
  // Every abbreviation names one of the 88 constellations, and each of them
  // has its figure, its boundaries and its name's place.
  std::set<std::string> figuras, limites, rotulos;
  for (const linea_cielo& l : c.figuras) figuras.insert(l.abreviatura);
  for (const linea_cielo& l : c.limites) limites.insert(l.abreviatura), limites.insert(l.otra);
  for (const rotulo_cielo& r : c.rotulos) rotulos.insert(r.abreviatura);
  for (const auto* s : {&figuras, &limites, &rotulos}) {
    EXPECT_EQ(s->size(), numero_constelaciones);
    for (const std::string& a : *s) EXPECT_NE(constelacion_por_abreviatura(a), nullptr) << a;
  }
  // The objects: to magnitude 12 but the Messier objects, all 110 of them
  // but M 40 (a pair of stars); M 31 where the catalogue puts it (NGC 224,
  // 0h42m44s +41°16'08").
  std::set<std::string> messier;
  for (const objeto_cielo& o : c.objetos) {
    if (o.nombre.rfind("M ", 0) == 0)
      messier.insert(o.nombre);
    else
      EXPECT_LE(o.magnitud, 12.0) << o.nombre;
    if (o.nombre == "M 31") {
      EXPECT_NEAR(o.ar_grados, (42 + 44.3 / 60) / 4, 0.01);
      EXPECT_NEAR(o.dec_grados, 41 + 16.1 / 60, 0.01);
      EXPECT_EQ(clase_de(o), clase_objeto::galaxia);
    }
  }
  EXPECT_EQ(messier.size(), 109u);
  EXPECT_EQ(messier.count("M 40"), 0u);
  EXPECT_GT(c.objetos.size(), 2000u);
  EXPECT_GT(c.nombres.size(), 1000u);
  EXPECT_FALSE(c.via_lactea.empty());
}

// A comet with one line per (date, right ascension in hours, declination).
struct linea_prueba {
  int año, mes, dia;
  double ar_horas, dec_grados, magnitud;
};

cometa_registro cometa_de(const std::vector<linea_prueba>& lineas) {
  cometa_registro c;
  c.nombre = "C/2027 P1 (Prueba)";
  for (const linea_prueba& l : lineas) {
    linea_tabla t;
    t.fecha = {l.año, l.mes, l.dia, fecha_a_juliana(l.año, l.mes, l.dia)};
    t.ar_horas = l.ar_horas, t.dec_grados = l.dec_grados, t.magnitud = l.magnitud;
    c.lineas.push_back(t);
  }
  return c;
}

std::string atributo(const std::string& svg, const std::string& nombre) {
  std::smatch m;
  if (!std::regex_search(svg, m, std::regex(" " + nombre + "=\"([^\"]*)\""))) return "";
  return m[1];
}

std::vector<std::string> textos_de_clase(const std::string& svg, const std::string& clase) {
  const std::regex texto("<text class=\"" + clase + "( extremo)?\"[^>]*>([^<]*)</text>");
  std::vector<std::string> v;
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), texto); m != std::sregex_iterator();
       ++m)
    v.push_back((*m)[2]);
  return v;
}

TEST(Carta, CampoYProyeccionSegunLaTraza) {
  // Two places 1 degree apart: the least field, 5 degrees over the frame's
  // 532 px height, so at most 106.4 px per degree (the width may bind first).
  std::string s;
  agregar_carta(s, cometa_de({{2027, 3, 1, 5.5, 10, 9}, {2027, 3, 2, 5.5, 11, 9}}), {false, "1"});
  EXPECT_EQ(atributo(s, "data-proyeccion"), "gnomonica");
  EXPECT_NEAR(std::stod(atributo(s, "data-ar")), 5.5, 1e-6);
  EXPECT_NEAR(std::stod(atributo(s, "data-dec")), 10.5, 1e-4);
  const double por_grado = std::stod(atributo(s, "data-escala")) * grado;
  EXPECT_LE(por_grado, 532.0 / 5 + 1e-3);
  EXPECT_GT(por_grado, 532.0 / 5 * 0.99);
  // A track of 100 degrees is too long for the gnomonic projection.
  s.clear();
  agregar_carta(s, cometa_de({{2027, 3, 1, 0, 0, 9}, {2027, 4, 1, 100.0 / 15, 0, 9}}),
                {false, "1"});
  EXPECT_EQ(atributo(s, "data-proyeccion"), "estereografica");
  EXPECT_NEAR(std::stod(atributo(s, "data-ar")), 50.0 / 15, 1e-6);
}

TEST(Carta, TrazasPorElPoloYAlrededorDelCielo) {
  // Across the pole, two places 2 degrees apart: the centre at the pole.
  std::string s;
  agregar_carta(s, cometa_de({{2027, 3, 1, 0, 89, 9}, {2027, 3, 2, 12, 89, 9}}), {false, "1"});
  EXPECT_EQ(atributo(s, "data-proyeccion"), "gnomonica");
  EXPECT_GT(std::stod(atributo(s, "data-dec")), 89.99);
  const std::regex marca("<circle class=\"marca\"");
  EXPECT_EQ(std::distance(std::sregex_iterator(s.begin(), s.end(), marca), std::sregex_iterator()),
            2);
  // Round the equator: the mean direction is nil, so the chart is centred
  // on the first place, and the place opposite it (180 degrees, beyond the
  // stereographic projection's 150) is left out and counted.
  s.clear();
  agregar_carta(s,
                cometa_de({{2027, 3, 1, 0, 0, 9},
                           {2027, 4, 1, 6, 0, 9},
                           {2027, 5, 1, 12, 0, 9},
                           {2027, 6, 1, 18, 0, 9}}),
                {false, "1"});
  EXPECT_EQ(atributo(s, "data-proyeccion"), "estereografica");
  EXPECT_NEAR(std::stod(atributo(s, "data-ar")), 0, 1e-6);
  EXPECT_EQ(std::distance(std::sregex_iterator(s.begin(), s.end(), marca), std::sregex_iterator()),
            3);
  EXPECT_NE(s.find("; 1 l\u00ednea fuera de la carta.</text>"), std::string::npos);
}

TEST(Carta, FechasConSuAñoDondeCambia) {
  // Every ten days from 2027 November 21 to 2028 February 19: a step of
  // ten days; the first and the last in full, the first of 2028 with its year.
  std::vector<linea_prueba> l;
  const double jd0 = fecha_a_juliana(2027, 11, 21);
  for (int k = 0; k <= 9; ++k) {
    const fecha_calendario f = juliana_a_fecha(jd0 + 10 * k);
    l.push_back({int(f.año), int(f.mes), int(f.dia), 3 + 0.1 * k, 20 - 1.0 * k, 9});
  }
  std::string s;
  agregar_carta(s, cometa_de(l), {false, "1"});
  EXPECT_EQ(textos_de_clase(s, "fecha"),
            (std::vector<std::string>{"2027-11-21", "2028-02-19", "12-01", "12-11", "12-21",
                                      "12-31", "2028-01-10", "01-20", "01-30", "02-09"}));
  // A mark for every line, each with the date, the place and the magnitude.
  EXPECT_NE(s.find("<title>2027-12-11, 3h12.0m +18\u00b000\u2032, mag 9.0</title>"),
            std::string::npos);
  const std::regex marca("<circle class=\"marca\"");
  EXPECT_EQ(std::distance(std::sregex_iterator(s.begin(), s.end(), marca), std::sregex_iterator()),
            10);
}

TEST(Carta, TituloDeCadaMarca) {
  // Right ascension to a tenth of a minute of time, declination to the
  // minute of arc, both rounded; 23h59.97m rounds to 0h00.0m, and -0.2'
  // to 0 without its sign.
  const struct {
    double ar_horas, dec_grados, magnitud;
    const char* titulo;
  } casos[] = {
      {19.675333, 44.333333, 8.26, "2027-03-01, 19h40.5m +44\u00b020\u2032, mag 8.3"},
      {23.9995, -26.99, -1.04, "2027-03-01, 0h00.0m -26\u00b059\u2032, mag -1.0"},
      {0.1, -0.004, 12, "2027-03-01, 0h06.0m +0\u00b000\u2032, mag 12.0"},
  };
  for (const auto& c : casos) {
    std::string s;
    agregar_carta(s, cometa_de({{2027, 3, 1, c.ar_horas, c.dec_grados, c.magnitud}}), {false, "1"});
    EXPECT_NE(s.find(std::string("<title>") + c.titulo + "</title>"), std::string::npos)
        << c.titulo;
  }
}

TEST(Carta, DecimalesPorAritmeticaEntera) {
  const struct {
    double valor;
    int decimales;
    const char* texto;
  } casos[] = {{12.34, 1, "12.3"},
               {-3.45001, 1, "-3.5"},
               {-0.04, 1, "0.0"},
               {0.5, 1, "0.5"},
               {7, 0, "7"},
               {1.3116666667, 6, "1.311667"},
               {-89.772, 3, "-89.772"},
               {1e20, 1, "100000000000000000000.0"}};
  for (const auto& c : casos) {
    std::string s = "x";
    agregar_decimal(s, c.valor, c.decimales);
    EXPECT_EQ(s, std::string("x") + c.texto);
  }
}

TEST(Carta, ColaOpuestaAlSol) {
  // 2027 June 21: the Sun near 6 h, +23.4 deg. A comet at 6 h on the
  // equator has the Sun due north, so its tail points south: down.
  // In December the Sun is at 18 h, -23.4: for a comet at 18 h, +10 deg
  // the tail points north, up. (The Sun is within some 2 degrees of those
  // places at 0 h, so the arrow is within some 6 degrees of the vertical.)
  const struct {
    linea_prueba linea;
    bool abajo;
  } casos[] = {{{2027, 6, 21, 6, 0, 9}, true}, {{2027, 12, 22, 18, 10, 9}, false}};
  for (const auto& c : casos) {
    std::string s;
    agregar_carta(s,
                  cometa_de({c.linea,
                             {c.linea.año, c.linea.mes, c.linea.dia + 1, c.linea.ar_horas,
                              c.linea.dec_grados + 0.1, 12}}),
                  {false, "1"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        s, m, std::regex("class=\"cola\"[^>]* d=\"M([-0-9.]+) ([-0-9.]+)L([-0-9.]+) ([-0-9.]+)M")));
    const double dx = std::stod(m[3]) - std::stod(m[1]), dy = std::stod(m[4]) - std::stod(m[2]);
    EXPECT_GT(std::abs(dy), 10 * std::abs(dx));
    EXPECT_EQ(dy > 0, c.abajo);
    EXPECT_NE(s.find("\u00b0, opuesto al Sol</title>"), std::string::npos);
  }
}

TEST(Carta, LimiteDeEstrellasSegunElCampoYSuClave) {
  // A track of one degree: the least field, 5 degrees high, to
  // 11 - 5 log10(5 / 3) = 9.89, down to the tenth: 9.8. A track of 60
  // degrees: a field some 50 degrees high, near magnitude 5. Both say they
  // are wide fields; no star drawn is fainter than the legend's limit. The
  // key's dots, brightest first, shrink to the limit's. The legend's last
  // line gives the field, width by height: 7.0 by 5.0 degrees for the least
  // field (the frame's 744 by 532 px, tan(w / 2) = 744 / 532 tan(2.5
  // degrees)), some 70 wide for the long track.
  const struct {
    std::vector<linea_prueba> lineas;
    double limite_minimo, limite_maximo;
    double ancho_minimo, ancho_maximo, alto_minimo, alto_maximo;  // the field, degrees
  } casos[] = {
      {{{2027, 3, 1, 5.5, 10, 9}, {2027, 3, 2, 5.5, 11, 9}}, 9.8, 9.8, 6.95, 7.05, 4.95, 5.05},
      {{{2027, 3, 1, 2, 10, 9}, {2027, 4, 1, 6, 10, 9}}, 4, 6, 60, 80, 40, 60}};
  for (const auto& c : casos) {
    std::string s;
    agregar_carta(s, cometa_de(c.lineas), {false, "1"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        s, m,
        std::regex(
            "Estrellas hasta mag\\. ([0-9.]+) \\(campo amplio\\), objetos hasta ([0-9.]+)\\.")));
    const double limite = std::stod(m[1]), objetos = std::stod(m[2]);
    std::smatch campo;
    ASSERT_TRUE(std::regex_search(
        s, campo, std::regex(">Campo de ([0-9.]+)\u00b0 \u00d7 ([0-9.]+)\u00b0\\.</text>")));
    EXPECT_GE(std::stod(campo[1]), c.ancho_minimo);
    EXPECT_LE(std::stod(campo[1]), c.ancho_maximo);
    EXPECT_GE(std::stod(campo[2]), c.alto_minimo);
    EXPECT_LE(std::stod(campo[2]), c.alto_maximo);
    EXPECT_GE(limite, c.limite_minimo);
    EXPECT_LE(limite, c.limite_maximo);
    EXPECT_NEAR(objetos, std::min(12.0, limite + 2), 0.051);
    double debil = -99;
    const std::regex estrella("class=\"estrella\"[^>]* data-mag=\"([-0-9.]+)\"");
    for (auto e = std::sregex_iterator(s.begin(), s.end(), estrella); e != std::sregex_iterator();
         ++e)
      debil = std::max(debil, std::stod((*e)[1]));
    EXPECT_LE(debil, limite + 0.05);
    EXPECT_GT(debil, limite - 0.5);  // the field is full of stars near its limit
    std::vector<double> radios;
    const std::regex clave("class=\"clave-estrella\"[^>]* r=\"([0-9.]+)\" data-mag=\"(-?[0-9]+)\"");
    double mag_previa = -99;
    for (auto k = std::sregex_iterator(s.begin(), s.end(), clave); k != std::sregex_iterator();
         ++k) {
      radios.push_back(std::stod((*k)[1]));
      EXPECT_GT(std::stod((*k)[2]), mag_previa);
      mag_previa = std::stod((*k)[2]);
    }
    ASSERT_GE(radios.size(), 4u);
    EXPECT_TRUE(std::is_sorted(radios.rbegin(), radios.rend()));
    EXPECT_EQ(mag_previa, std::floor(limite));
    // both printed to a tenth: the dot to 0.05 px, the limit to 0.05 (0.0225 px)
    EXPECT_NEAR(radios.back(), 0.7 + 0.45 * (limite - std::floor(limite)), 0.075);
  }
}

}  // namespace

// The points of a path's "M x y" and "L x y" steps, in order.
std::vector<std::pair<double, double>> puntos_de_camino(const std::string& d) {
  std::vector<std::pair<double, double>> v;
  const std::regex paso("[ML](-?[0-9.]+) (-?[0-9.]+)");
  for (auto m = std::sregex_iterator(d.begin(), d.end(), paso); m != std::sregex_iterator(); ++m)
    v.push_back({std::stod((*m)[1]), std::stod((*m)[2])});
  return v;
}

// 2027 October 4: a track passing 0.9 degree from Jupiter, whose place at
// 0 h TT PyEphem gives (tests/cielo/referencia/planetas.csv): Jupiter drawn
// there (within 1', the charts' promise), at the date of the track it comes
// nearest, named, and no planet outside the field (Mercury, Venus and Mars
// 37 to 62 degrees away).
TEST(Carta, LosPlanetasDelCampoDondeLosPoneLaReferencia) {
  double ar = 0, dec = 0;
  for (const apoyo::fila_csv& f : apoyo::leer_filas_csv(std::string(EFEMERIDES_FUENTES) +
                                                        "/tests/cielo/referencia/planetas.csv"))
    if (f.at("fecha") == "2027/10/4" && f.at("planeta") == "Jupiter")
      ar = apoyo::numero_de(f, "a_ra"), dec = apoyo::numero_de(f, "a_dec");
  ASSERT_NE(ar, 0);
  std::string s;
  agregar_carta(s,
                cometa_de({{2027, 10, 3, 11.00, 8.3, 9.5},
                           {2027, 10, 4, 11.06, 7.85, 9},
                           {2027, 10, 5, 11.12, 8.3, 9.5}}),
                {false, "1"});
  const std::regex planeta(
      "<circle class=\"planeta\"[^>]* cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"[^>]* data-ar=\"([0-9.]+)\" "
      "data-dec=\"([-0-9.]+)\" data-nombre=\"([^\"]+)\"");
  std::vector<std::smatch> planetas;
  for (auto m = std::sregex_iterator(s.begin(), s.end(), planeta); m != std::sregex_iterator(); ++m)
    planetas.push_back(*m);
  ASSERT_EQ(planetas.size(), 1u) << "Jupiter only";
  const std::smatch& j = planetas[0];
  EXPECT_EQ(j[5], "J\u00fapiter");
  const double minuto = 1.0 / 60;
  EXPECT_NEAR(std::stod(j[3]) * 15, ar, minuto / std::cos(dec * grado));
  EXPECT_NEAR(std::stod(j[4]), dec, minuto);
  // Its pixel by the chart's gnomonic projection, from its data- attributes.
  const double a0 = std::stod(atributo(s, "data-ar")) * 15 * grado;
  const double d0 = std::stod(atributo(s, "data-dec")) * grado;
  const double escala = std::stod(atributo(s, "data-escala"));
  const double a = ar * grado, d = dec * grado;
  const double c = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a - a0);
  const double x = std::stod(atributo(s, "data-x")) - escala * std::cos(d) * std::sin(a - a0) / c;
  const double y =
      std::stod(atributo(s, "data-y")) -
      escala * (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a - a0)) / c;
  const double px = escala * minuto * grado;  // a minute of arc, pixels
  EXPECT_NEAR(std::stod(j[1]), x, px + 0.05);
  EXPECT_NEAR(std::stod(j[2]), y, px + 0.05);
  // Labelled with the date it comes nearest the comet (0.9 degree; 1.5 the
  // days before and after).
  EXPECT_EQ(textos_de_clase(s, "planeta-nombre"), std::vector<std::string>{"J\u00fapiter 10-04"});
}

// The arrows of north and east along the sky's directions: north up, east
// to the left, or to the right on a mirrored chart; and their letters.
TEST(Carta, RumbosNorteYEsteSegunElEspejo) {
  for (bool espejo : {false, true}) {
    SCOPED_TRACE(espejo);
    std::string s;
    agregar_carta(s, cometa_de({{2027, 3, 1, 5.5, 10, 9}, {2027, 3, 2, 5.5, 11, 9}}),
                  {espejo, "1"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(s, m, std::regex("<path class=\"rumbo\"[^>]* d=\"([^\"]+)\"")));
    // M origin L north's head (its barbs), M origin L east's head (its barbs).
    const auto p = puntos_de_camino(m[1]);
    ASSERT_EQ(p.size(), 10u);
    const double nx = p[1].first - p[0].first, ny = p[1].second - p[0].second;
    const double ex = p[6].first - p[5].first, ey = p[6].second - p[5].second;
    EXPECT_NEAR(std::hypot(nx, ny), 22, 0.2);
    EXPECT_LT(ny, -21.5);
    EXPECT_LT(std::abs(ey), 1.5);
    EXPECT_GT(espejo ? ex : -ex, 21.5);
    const std::vector<std::string> letras = textos_de_clase(s, "rumbo");
    EXPECT_EQ(std::set<std::string>(letras.begin(), letras.end()),
              (std::set<std::string>{"N", "E"}));
  }
}
