// The command graficar run as a process on small hand-written logs: its
// command line, its exit statuses, the CSV's values against the packed
// values of the same lines (expected values by hand), the page's drawing of
// a track across 0 h and of a long track, and its outputs replaced whole or
// not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "graficos/graficar.h"

using namespace sesion;
using namespace graficos;

#ifdef GRAFICAR_BIN

namespace {

using apoyo::lineas_crlf;

const std::string titulo = "EFEMERIDES ECUATORIALES EQUIN. 2000,0";
const std::string columnas = "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag";
const std::string elementos =
    "T= 2461369.8903  PERI= 74.0887  NODO= 285.9614  INCL= 75.6414  EXC= 1.000405  Q= 3.865427  G= "
    "5 ";

std::vector<std::string> cometa(const std::string& nombre, const std::vector<std::string>& lineas) {
  std::vector<std::string> v = {"", "",
                                "EFEMERIDES ECUATORIALES DEL COMETA " + nombre + " EQUIN. 2000,0",
                                elementos, columnas};
  if (!lineas.empty()) {
    v.push_back(nombre);
    v.push_back("");
    v.insert(v.end(), lineas.begin(), lineas.end());
  }
  return v;
}

std::vector<std::string> corrida(const std::vector<std::vector<std::string>>& cometas) {
  std::vector<std::string> v = {titulo, columnas};
  for (const auto& c : cometas) v.insert(v.end(), c.begin(), c.end());
  v.push_back("");
  return v;
}

// Two runs: the first with one comet, the second with a comet whose track
// crosses 0 h (one line with a day rounded into the next month), a comet
// with a CP437 name and a "%" magnitude, and a comet with no listed line.
std::string registro_de_prueba() {
  const auto primera =
      corrida({cometa("2P/Encke", {"2027.0101 21.5400  -6.241   0.637   0.433  18.8 132.7  6.9"})});
  const auto segunda = corrida(
      {cometa("C/2024 J3 (ATLAS)", {"2027.0401 23.5463 +63.384   4.363   4.020  63.5  12.8 14.2",
                                    "2027.0132  0.0488  -0.346   4.508   4.098  59.9  12.2 14.4"}),
       cometa("C/2030 A1 (Pe\xA4"
              "a)",
              {"2027.0615 12.3000 +10.015   0.050   1.010 100.0  80.5 %-12.3"}),
       cometa("C/2024 R4 (PANSTARRS)", {})});
  std::vector<std::string> todo = primera;
  todo.insert(todo.end(), segunda.begin(), segunda.end());
  return lineas_crlf(todo) + "\x1A";
}

// The command as a process: for the faults, and for a page or CSV sent to
// "-" (written straight to the standard output).
apoyo::resultado graficar(const std::vector<std::string>& argumentos,
                          bool sin_privilegios = false) {
  return apoyo::ejecutar_proceso(GRAFICAR_BIN, argumentos, "", sin_privilegios);
}

// The command in this process, where nothing is provoked.
apoyo::resultado en_proceso(const std::vector<std::string>& argumentos) {
  return apoyo::ejecutar_orden_en_proceso("graficar", graficos::graficar, argumentos);
}

std::size_t cuenta_lineas(const std::string& t) {
  std::size_t n = 0;
  for (char c : t) n += c == '\n';
  return n;
}

TEST(Graficar, CsvConLosValoresDecodificados) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  const apoyo::resultado r = graficar({"--csv", "-"});
  EXPECT_EQ(r.estado, 0) << r.errores;
  // The one line that says what was written: the second run's three lines.
  EXPECT_EQ(r.errores,
            "graficar: corrida 2 de 'EFC2000.DAT': el CSV en la salida est\u00e1ndar (3 "
            "l\u00edneas)\n");
  // 23h54.63m = 23.9105 h; 4.88m = 0.081333 h; -34.6' = -0.576667 deg;
  // +10deg 1.5' = 10.025 deg; January 32 (January 31.5 or later) is February 1.
  EXPECT_EQ(
      r.pantalla,
      "cometa,fecha,ar_horas,dec_grados,delta_ua,r_ua,elongacion_grados,fase_grados,magnitud,"
      "magnitud_corrida\n"
      "C/2024 J3 (ATLAS),2027-04-01,23.910500,63.640000,4.363,4.020,63.5,12.8,14.2,14.2\n"
      "C/2024 J3 (ATLAS),2027-02-01,0.081333,-0.576667,4.508,4.098,59.9,12.2,14.4,14.4\n"
      "C/2030 A1 (Pe\u00f1a),2027-06-15,12.500000,10.025000,0.050,1.010,100.0,80.5,-12.3,-12.3\n");
  EXPECT_FALSE(std::filesystem::exists("efemerides.html"));  // only the CSV was asked for

  const apoyo::resultado p = en_proceso({"--corrida=1", "--csv=datos.csv", "--salida", "p.html"});
  EXPECT_EQ(p.estado, 0) << p.errores;
  EXPECT_EQ(apoyo::leer_bytes("datos.csv"),
            "cometa,fecha,ar_horas,dec_grados,delta_ua,r_ua,elongacion_grados,fase_grados,magnitud,"
            "magnitud_corrida\n"
            "2P/Encke,2027-01-01,21.900000,-6.401667,0.637,0.433,18.8,132.7,6.9,6.9\n");
  EXPECT_NE(apoyo::leer_bytes("p.html").find("2P/Encke"), std::string::npos);
}

// A run in which no comet has a listed line: nothing to draw, said in one
// line, status 1, and no output written, whichever was asked for.
TEST(Graficar, UnaCorridaSinLineasNoEscribeNada) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", lineas_crlf(corrida({cometa("C/2024 R4 (PANSTARRS)", {})})));
  for (const std::vector<std::string>& opciones :
       {std::vector<std::string>{}, {"--csv", "datos.csv"}, {"--cartas", "cartas"}}) {
    const apoyo::resultado r = graficar(opciones);
    EXPECT_EQ(r.estado, 1) << r.errores;
    EXPECT_EQ(r.errores,
              "graficar: la corrida 1 (la \u00faltima) no tiene ninguna l\u00ednea listada que "
              "dibujar; no se escribe nada\n");
    EXPECT_EQ(r.pantalla, "");
    for (const char* f : {"efemerides.html", "datos.csv", "cartas"})
      EXPECT_FALSE(std::filesystem::exists(f)) << f;
  }
  // An empty last run (one cut short) after runs with lines names them.
  const std::string con_lineas = lineas_crlf(corrida(
      {cometa("2P/Encke", {"2027.0101 21.5400  -6.241   0.637   0.433  18.8 132.7  6.9"})}));
  const std::string vacia = lineas_crlf(corrida({cometa("C/2024 R4 (PANSTARRS)", {})}));
  const struct {
    std::string registro, errores;
  } casos[] = {
      {con_lineas + vacia,
       "graficar: la corrida 2 (la \u00faltima) no tiene ninguna l\u00ednea listada que dibujar; "
       "no "
       "se escribe nada\n"
       "graficar: la corrida con l\u00edneas es la 1; graficar --corrida 1 la dibuja, --lista las "
       "muestra\n"},
      {con_lineas + vacia + con_lineas + con_lineas + con_lineas + con_lineas + con_lineas + vacia,
       "graficar: la corrida 8 (la \u00faltima) no tiene ninguna l\u00ednea listada que dibujar; "
       "no "
       "se escribe nada\n"
       "graficar: corridas con l\u00edneas: ..., 3, 4, 5, 6, 7 (6 en total); graficar --corrida 7 "
       "la "
       "dibuja, --lista las muestra\n"},
  };
  for (const auto& c : casos) {
    apoyo::escribir_bytes("EFC2000.DAT", c.registro);
    const apoyo::resultado r = graficar({});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, c.errores);
    EXPECT_FALSE(std::filesystem::exists("efemerides.html"));
  }
  apoyo::escribir_bytes("EFC2000.DAT", con_lineas + vacia);
  EXPECT_EQ(graficar({"--corrida", "2"}).errores,
            "graficar: la corrida 2 no tiene ninguna l\u00ednea listada que dibujar; no se escribe "
            "nada\n")
      << "a run asked for by number is not the last one";
}

TEST(Graficar, ListaDeCorridas) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("otro.dat", registro_de_prueba());
  const apoyo::resultado r = en_proceso({"--lista", "otro.dat"});
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(cuenta_lineas(r.pantalla), 3u);
  EXPECT_NE(r.pantalla.find("      1        1          1 2027-01-01   2027-01-01          1\n"),
            std::string::npos)
      << r.pantalla;
  EXPECT_NE(r.pantalla.find("      2        3          2 2027-02-01   2027-06-15          3\n"),
            std::string::npos)
      << r.pantalla;
}

// --lista only lists the runs: an option it would leave unused is refused,
// named with it, and nothing is written, on the screen or in a file.
TEST(Graficar, ListaConOtraOpcionSeRechaza) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("otro.dat", registro_de_prueba());
  const struct {
    std::vector<std::string> opciones;
    std::string otra;
  } casos[] = {
      {{"--csv", "-"}, "--csv"},
      {{"--csv", "lineas.csv"}, "--csv"},
      {{"--salida", "p.html"}, "--salida"},
      {{"--salida=-"}, "--salida"},
      {{"--cartas", "cartas"}, "--cartas"},
      {{"--corrida", "2"}, "--corrida"},
      {{"--cometa", "1"}, "--cometa"},
      {{"--campo", "30"}, "--campo"},
  };
  for (const auto& c : casos) {
    std::vector<std::string> a = {"--lista"};
    a.insert(a.end(), c.opciones.begin(), c.opciones.end());
    a.push_back("otro.dat");
    const apoyo::resultado r = en_proceso(a);
    EXPECT_EQ(r.estado, 2) << c.otra;
    EXPECT_EQ(r.pantalla, "") << c.otra;
    EXPECT_EQ(cuenta_lineas(r.errores), 1u) << r.errores;
    EXPECT_NE(r.errores.find("--lista y " + c.otra + " no van juntas"), std::string::npos)
        << r.errores;
  }
  std::vector<std::string> archivos;
  for (const auto& e : std::filesystem::directory_iterator("."))
    archivos.push_back(e.path().filename().string());
  EXPECT_EQ(archivos, std::vector<std::string>{"otro.dat"});
}

TEST(Graficar, PaginaConResumenYGraficos) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  const apoyo::resultado r = en_proceso({});
  EXPECT_EQ(r.estado, 0) << r.errores;
  const std::string p = apoyo::leer_bytes("efemerides.html");
  // Two comets with lines, four charts each; the third named in the summary.
  for (const char* clase : {"cielo", "luz", "distancias", "elongacion"}) {
    const std::regex svg(std::string("<svg [^>]*class=\"") + clase + "\"");
    EXPECT_EQ(std::distance(std::sregex_iterator(p.begin(), p.end(), svg), std::sregex_iterator()),
              2)
        << clase;
  }
  // The summary brightest first, each row with its brightest magnitude; the
  // comet without lines is counted in a sentence, not a row.
  const std::regex fila("<tr data-magnitud=\"([^\"]+)\"><td><a href=\"#cometa-([0-9]+)\">");
  std::vector<std::string> filas;
  for (auto m = std::sregex_iterator(p.begin(), p.end(), fila); m != std::sregex_iterator(); ++m)
    filas.push_back((*m)[1].str() + " " + (*m)[2].str());
  EXPECT_EQ(filas, (std::vector<std::string>{"-12.3 2", "14.2 1"}));
  EXPECT_EQ(p.find("PANSTARRS"), std::string::npos);
  EXPECT_NE(p.find("1 cometa de la corrida sin ninguna l\u00ednea listada."), std::string::npos);
  EXPECT_NE(p.find("C/2030 A1 (Pe\u00f1a)"), std::string::npos);
  EXPECT_NE(p.find("tiempo terrestre (TT)"), std::string::npos);
  // Nothing fetched from elsewhere.
  for (const char* fuera : {"http:", "https:", "<script", "<link", "<img", "url("})
    EXPECT_EQ(p.find(std::string(fuera) + "//x"), std::string::npos);
  EXPECT_EQ(std::regex_search(p, std::regex("(src|href)=\"(?!#)")), false);
}

// The x coordinates of the first track of the first chart of class `clase`
// after `desde`.
std::vector<double> xs_del_cielo(const std::string& p, std::size_t* puntos = nullptr,
                                 std::size_t desde_texto = 0, const char* clase = "cielo") {
  const std::size_t cielo = p.find(std::string("class=\"") + clase + "\"", desde_texto);
  const std::size_t traza = p.find("class=\"traza", cielo);  // "traza" or "traza camino"
  const std::size_t desde = p.find("points=\"", traza) + 8;
  const std::string lista = p.substr(desde, p.find('"', desde) - desde);
  std::vector<double> xs;
  for (std::size_t i = 0; i < lista.size();) {
    xs.push_back(std::stod(lista.substr(i)));
    i = lista.find(' ', i);
    if (i == std::string::npos) break;
    ++i;
  }
  if (puntos) *puntos = xs.size();
  return xs;
}

TEST(Graficar, TrazaQueCruzaLas0hSinSalto) {
  // 23h54m to 0h04m is ten minutes of right ascension: the two points stand
  // side by side, the later one to the left (hours grow to the left).
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  ASSERT_EQ(en_proceso({}).estado, 0);
  const std::string p = apoyo::leer_bytes("efemerides.html");
  const std::vector<double> xs = xs_del_cielo(p, nullptr, p.find("<h2>C/2024 J3 (ATLAS)"));
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_LT(xs[1], xs[0]);
  EXPECT_LT(xs[0] - xs[1], 760 / 2);
}

TEST(Graficar, TrazaLargaAdelgazadaConMarcasExactas) {
  // 400 daily lines along a long arc: the light curve keeps fewer points;
  // the finder chart has a mark for every line, each on its track.
  std::vector<std::string> lineas;
  for (int d = 0; d < 400; ++d) {
    const int año = 2027 + (d >= 365), dia_del_año = d % 365;
    static const int dias_mes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int mes = 0, dia = dia_del_año;
    while (dia >= dias_mes[mes]) dia -= dias_mes[mes++];
    const double ar = d * 0.015, dec = 30 * std::sin(d / 60.0);
    const int h = int(ar), min_centesimas = int(std::round((ar - h) * 6000)) % 6000;
    const int g = int(std::abs(dec)), decimas = int((std::abs(dec) - g) * 600);
    char grados[16], t[96];  // the sign stands before the degrees' first digit ("  +5.123")
    std::snprintf(grados, sizeof grados, "%c%d.%03d", dec < 0 ? '-' : '+', g, decimas);
    std::snprintf(t, sizeof t, "%04d.%02d%02d %2d.%04d %7s   1.000   1.000  90.0  45.0 10.0", año,
                  mes + 1, dia + 1, h, min_centesimas, grados);
    lineas.push_back(t);
  }
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", lineas_crlf(corrida({cometa("C/2027 L1 (Largo)", lineas)})));
  const apoyo::resultado r = en_proceso({});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::string p = apoyo::leer_bytes("efemerides.html");
  std::size_t puntos = 0;
  EXPECT_EQ(
      r.errores,
      "graficar: corrida 1 de 'EFC2000.DAT': la p\u00e1gina en 'efemerides.html' (1 cometa)\n");
  xs_del_cielo(p, &puntos, 0, "luz");  // a constant magnitude: its two ends
  EXPECT_EQ(puntos, 2u);
  xs_del_cielo(p, &puntos);
  EXPECT_EQ(puntos, 400u);
  const std::size_t cielo = p.find("class=\"cielo\""), fin = p.find("</svg>", cielo);
  const std::string svg = p.substr(cielo, fin - cielo);
  const std::regex marca("<circle class=\"marca\" cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"");
  std::size_t marcas = 0;
  // A mark's point "x,y" must be one of the track's points, between blanks
  // or quotes.
  auto en_la_traza = [&](const std::string& x, const std::string& y) {
    std::string punto = x;
    punto.append(",").append(y);
    for (const char* antes : {" ", "\""})
      for (const char* despues : {" ", "\""})
        if (svg.find(std::string(antes).append(punto).append(despues)) != std::string::npos)
          return true;
    return false;
  };
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), marca); m != std::sregex_iterator();
       ++m, ++marcas)
    EXPECT_TRUE(en_la_traza((*m)[1].str(), (*m)[2].str())) << (*m)[0];
  EXPECT_EQ(marcas, 400u);
}

// A daily line of the test runs: day `dia` of January 2027, the place
// moving 2 minutes of time a day, the magnitude brightest on day 8.
std::string linea_de_enero(int dia) {
  char t[96];
  std::snprintf(t, sizeof t, "2027.01%02d 21.%04d  -6.241   0.637   0.433  18.8 132.7 %4.1f", dia,
                2 * dia * 100, 8.0 + std::abs(dia - 8) * 0.1);
  return t;
}

std::size_t cuantas(const std::string& t, const std::string& que) {
  std::size_t n = 0;
  for (std::size_t i = t.find(que); i != std::string::npos; i = t.find(que, i + 1)) ++n;
  return n;
}

// The drawing of class `clase` in the section of the comet `nombre`.
std::string dibujo(const std::string& p, const std::string& nombre, const std::string& clase) {
  const std::size_t seccion = p.find("<h2>" + nombre + "</h2>");
  const std::size_t a = p.find("class=\"" + clase + "\"", seccion), b = p.find("</svg>", a);
  return a == std::string::npos || seccion == std::string::npos ? "" : p.substr(a, b - a);
}

TEST(Graficar, HuecosEnLasFechasYCamposDeOcular) {
  // A run of daily dates: one comet listed every day from January 1 to 10,
  // another on days 1-3, 5 and 8-10 (missing 4, 6 and 7): three stretches.
  std::vector<std::string> todos, con_huecos;
  for (int d = 1; d <= 10; ++d) {
    todos.push_back(linea_de_enero(d));
    if (d != 4 && d != 6 && d != 7) con_huecos.push_back(linea_de_enero(d));
  }
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT",
                        lineas_crlf(corrida({cometa("C/2027 A1 (Entero)", todos),
                                             cometa("C/2027 A2 (Huecos)", con_huecos)})));
  const apoyo::resultado r = graficar({"--campo", "30", "--campo=60"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::string p = apoyo::leer_bytes("efemerides.html");
  EXPECT_EQ(cuantas(dibujo(p, "C/2027 A1 (Entero)", "cielo"), "class=\"traza camino\""), 1u);
  const std::string cielo = dibujo(p, "C/2027 A2 (Huecos)", "cielo");
  EXPECT_EQ(cuantas(cielo, "class=\"traza camino\""), 3u);
  EXPECT_NE(cielo.find("Marcas a las 0 h TT de cada fecha."), std::string::npos);
  for (const char* clase : {"luz", "distancias", "elongacion"})
    EXPECT_EQ(cuantas(dibujo(p, "C/2027 A2 (Huecos)", clase), "class=\"traza\" data-serie=\"0\""),
              3u)
        << clase;
  EXPECT_EQ(
      cuantas(dibujo(p, "C/2027 A2 (Huecos)", "distancias"), "class=\"traza\" data-serie=\"1\""),
      3u);
  EXPECT_EQ(cuantas(dibujo(p, "C/2027 A1 (Entero)", "luz"), "class=\"traza\" data-serie=\"0\""),
            1u);

  // The eyepiece fields: about the brightest mark (January 8, 21h16m),
  // their diameters on the chart's scale (30' is a radius of 0.25 degrees),
  // each labelled.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      cielo, m,
      std::regex(
          "<circle class=\"marca\" cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"[^>]*><title>2027-01-08")));
  const double mx = std::stod(m[1]), my = std::stod(m[2]);
  ASSERT_TRUE(std::regex_search(cielo, m, std::regex(" data-escala=\"([0-9.]+)\"")));
  const double px_por_grado = std::stod(m[1]) * 3.14159265358979 / 180;
  const std::regex campo(
      "<circle class=\"campo\"[^>]* cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" r=\"([0-9.]+)\" "
      "data-minutos=\"([0-9.]+)\"");
  std::vector<double> radios;
  for (auto c = std::sregex_iterator(cielo.begin(), cielo.end(), campo);
       c != std::sregex_iterator(); ++c) {
    EXPECT_NEAR(std::stod((*c)[1]), mx, 0.11);
    EXPECT_NEAR(std::stod((*c)[2]), my, 0.11);
    EXPECT_NEAR(std::stod((*c)[3]), std::stod((*c)[4]) / 120 * px_por_grado,
                0.01 * std::stod((*c)[3]) + 0.1);
    radios.push_back(std::stod((*c)[3]));
  }
  ASSERT_EQ(radios.size(), 2u);
  EXPECT_NEAR(radios[1], 2 * radios[0], 0.2);
  EXPECT_NE(cielo.find(">campo 30\u2032</text>"), std::string::npos);
  EXPECT_NE(cielo.find(">campo 60\u2032</text>"), std::string::npos);
}

// --rojo writes the charts of --cartas red on black (every colour of a fill
// or stroke #RR0000); the page keeps its own colours and switch.
TEST(Graficar, CartasEnRojo) {
  std::vector<std::string> lineas;
  for (int d = 1; d <= 10; ++d) lineas.push_back(linea_de_enero(d));
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT",
                        lineas_crlf(corrida({cometa("C/2027 A1 (Entero)", lineas)})));
  const apoyo::resultado r =
      graficar({"--cartas", "cartas", "--rojo", "--salida", "p.html", "--campo", "30"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::string carta = apoyo::leer_bytes("cartas/cometa-1.svg");
  std::size_t colores = 0;
  const std::regex color(" (fill|stroke)=\"(#[^\"]*)\"");
  for (auto m = std::sregex_iterator(carta.begin(), carta.end(), color);
       m != std::sregex_iterator(); ++m, ++colores)
    EXPECT_EQ(std::string((*m)[2]).substr(3), "0000") << (*m)[2];
  EXPECT_GT(colores, 20u);
  EXPECT_NE(carta.find("data-rojo=\"1\""), std::string::npos);
  const std::string cielo = dibujo(apoyo::leer_bytes("p.html"), "C/2027 A1 (Entero)", "cielo");
  EXPECT_EQ(cielo.find("data-rojo"), std::string::npos);
  EXPECT_NE(cielo.find("fill=\"#1f5fbf\""), std::string::npos) << "the page's chart as it was";
}

TEST(Graficar, LineaDeOrdenes) {
  apoyo::carpeta_temporal carpeta;
  const apoyo::resultado ayuda = en_proceso({"--help"});
  EXPECT_EQ(ayuda.estado, 0);
  EXPECT_NE(ayuda.pantalla.find("Uso: graficar"), std::string::npos);
  EXPECT_LE(cuenta_lineas(ayuda.pantalla), 24u);
  const apoyo::resultado version = en_proceso({"--version"});
  EXPECT_EQ(version.estado, 0);
  EXPECT_EQ(cuenta_lineas(version.pantalla), 1u);
  const std::vector<std::vector<std::string>> malas = {{"--color"},
                                                       {"--corrida"},
                                                       {"--corrida", "0"},
                                                       {"--corrida=x"},
                                                       {"--lista=1"},
                                                       {"a.dat", "b.dat"},
                                                       {"--salida", "EFC2000.DAT"},
                                                       {"--salida=x", "--csv=x"},
                                                       {"--limite-magnitud", "8,5"},
                                                       {"--limite-magnitud=nan"},
                                                       {"--cartas", "-"},
                                                       {"--espejo=1"},
                                                       {"--cometa="},
                                                       {"--campo", "0"},
                                                       {"--campo", "-30"},
                                                       {"--campo=abc"},
                                                       {"--campo", "3000"},
                                                       {"--rojo"},
                                                       {"--rojo", "--salida", "p.html"}};
  for (const auto& m : malas) {
    const apoyo::resultado r = en_proceso(m);
    EXPECT_EQ(r.estado, 2) << m[0];
    EXPECT_EQ(cuenta_lineas(r.errores), 1u) << r.errores;
    EXPECT_EQ(r.pantalla, "");
  }
}

// The comets a page draws, by their anchors, in order.
std::vector<std::string> secciones(const std::string& p) {
  const std::regex seccion("<section class=\"cometa\" id=\"(cometa-[0-9]+)\"");
  std::vector<std::string> v;
  for (auto m = std::sregex_iterator(p.begin(), p.end(), seccion); m != std::sregex_iterator(); ++m)
    v.push_back((*m)[1]);
  return v;
}

TEST(Graficar, EleccionDeCometasYCartas) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  struct caso {
    std::vector<std::string> opciones;
    int estado;
    std::vector<std::string> dibujados;
  };
  const caso casos[] = {
      {{}, 0, {"cometa-2", "cometa-1"}},
      {{"--cometa", "1"}, 0, {"cometa-1"}},
      {{"--cometa", "atlas", "--cometa", "PE\u00d1A"}, 0, {"cometa-2", "cometa-1"}},
      {{"--cometa", "3"}, 1, {}},  // PANSTARRS has no line
      {{"--cometa", "4"}, 1, {}},
      {{"--cometa", "Halley"}, 1, {}},
      {{"--limite-magnitud", "14.2"}, 0, {"cometa-2", "cometa-1"}},
      {{"--limite-magnitud", "14.1"}, 0, {"cometa-2"}},
      {{"--limite-magnitud", "-13", "--cometa", "2"}, 1, {}},
  };
  for (const caso& c : casos) {
    std::filesystem::remove("efemerides.html");
    const apoyo::resultado r = en_proceso(c.opciones);
    EXPECT_EQ(r.estado, c.estado) << c.opciones[0] << r.errores;
    if (c.estado) {
      EXPECT_EQ(cuenta_lineas(r.errores), 1u) << r.errores;
      EXPECT_FALSE(std::filesystem::exists("efemerides.html"));
      continue;
    }
    EXPECT_EQ(secciones(apoyo::leer_bytes("efemerides.html")), c.dibujados);
  }

  // Only the charts asked for: no page; each chart a standalone SVG file.
  std::filesystem::remove("efemerides.html");
  const apoyo::resultado r = en_proceso({"--cartas", "cartas", "--espejo"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.errores, "graficar: corrida 2 de 'EFC2000.DAT': 2 cartas en 'cartas'\n");
  EXPECT_FALSE(std::filesystem::exists("efemerides.html"));
  for (const char* nombre : {"cartas/cometa-1.svg", "cartas/cometa-2.svg"}) {
    const std::string svg = apoyo::leer_bytes(nombre);
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
                        "xmlns=\"http://www.w3.org/2000/svg\" class=\"cielo\"",
                        0),
              0u);
    EXPECT_NE(svg.find("data-espejo=\"1\""), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists("cartas/cometa-3.svg"));
  // In the mirror the later point of the track across 0 h stands to the right.
  const std::vector<double> xs = xs_del_cielo(apoyo::leer_bytes("cartas/cometa-1.svg"));
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_GT(xs[1], xs[0]);

  // A folder that cannot be made: exit 3, one message.
  apoyo::escribir_bytes("archivo", "x");
  const apoyo::resultado malo = en_proceso({"--cartas", "archivo"});
  EXPECT_EQ(malo.estado, 3);
  EXPECT_EQ(cuenta_lineas(malo.errores), 1u) << malo.errores;
}

TEST(Graficar, LosHilosDanLosMismosBytes) {
  // The comets drawn on four worker threads or on one: the same page and
  // the same charts, in the same order. EFEMERIDES_HILOS is set back.
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  const char* antes = std::getenv("EFEMERIDES_HILOS");
  const std::string valor_antes = antes ? antes : "";
  std::vector<std::string> paginas, cartas;
  for (const char* hilos : {"1", "4"}) {
    setenv("EFEMERIDES_HILOS", hilos, 1);
    const std::string carpeta_cartas = std::string("cartas") + hilos;
    const apoyo::resultado r = graficar({"--salida", "-", "--cartas", carpeta_cartas});
    EXPECT_EQ(r.estado, 0) << r.errores;
    paginas.push_back(r.pantalla);
    cartas.push_back(apoyo::leer_bytes(carpeta_cartas + "/cometa-1.svg") +
                     apoyo::leer_bytes(carpeta_cartas + "/cometa-2.svg"));
  }
  if (antes)
    setenv("EFEMERIDES_HILOS", valor_antes.c_str(), 1);
  else
    unsetenv("EFEMERIDES_HILOS");
  EXPECT_EQ(paginas[0], paginas[1]);
  EXPECT_EQ(cartas[0], cartas[1]);
  EXPECT_EQ(secciones(paginas[1]), (std::vector<std::string>{"cometa-2", "cometa-1"}));
}

TEST(Graficar, NadaQueDibujar) {
  apoyo::carpeta_temporal carpeta;
  const apoyo::resultado ausente = en_proceso({});
  EXPECT_EQ(ausente.estado, 1);
  EXPECT_NE(ausente.errores.find("no existe el registro 'EFC2000.DAT'"), std::string::npos);
  apoyo::escribir_bytes("EFC2000.DAT", "");
  const apoyo::resultado vacio = en_proceso({});
  EXPECT_EQ(vacio.estado, 1);
  EXPECT_NE(vacio.errores.find("vac"), std::string::npos);
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  const apoyo::resultado tercera = en_proceso({"--corrida", "3"});
  EXPECT_EQ(tercera.estado, 1);
  EXPECT_NE(tercera.errores.find("no hay corrida 3"), std::string::npos) << tercera.errores;
  std::filesystem::create_directory("carpeta.dat");
  EXPECT_EQ(en_proceso({"carpeta.dat"}).estado, 3);
  EXPECT_FALSE(std::filesystem::exists("efemerides.html"));
  // A FIFO with no writer is refused at once instead of waited on.
  ASSERT_EQ(mkfifo("tubo.dat", 0600), 0);
  apoyo::proceso_bajo_fallo p;
  p.binario = GRAFICAR_BIN;
  p.argumentos = {"tubo.dat"};
  p.colgado_tras_segundos = 10;
  const apoyo::resultado_bajo_fallo fifo = apoyo::ejecutar_bajo_fallo(p);
  ASSERT_FALSE(fifo.colgado);
  EXPECT_EQ(fifo.estado, 3);
  EXPECT_NE(fifo.errores.find("no se puede leer el registro 'tubo.dat'"), std::string::npos)
      << fifo.errores;
}

TEST(Graficar, LineaDanadaAvisadaConSuNumero) {
  apoyo::carpeta_temporal carpeta;
  std::string bytes = registro_de_prueba();
  const std::string buena = "2027.0401 23.5463 +63.384   4.363   4.020  63.5  12.8 14.2";
  bytes.replace(bytes.find(buena), buena.size(), "2027.0401 23.5463 +63.3");
  apoyo::escribir_bytes("EFC2000.DAT", bytes);
  const apoyo::resultado r = graficar({"--csv", "-"});
  EXPECT_EQ(r.estado, 0);
  // Line 21 of the log; the first run's lines are not warned about again.
  EXPECT_EQ(r.errores.rfind("graficar: EFC2000.DAT, l\u00ednea 21: ", 0), 0u) << r.errores;
  EXPECT_EQ(cuenta_lineas(r.errores), 2u);  // and the line of what was written
  EXPECT_TRUE(apoyo::contiene(r.errores, "\ngraficar: corrida 2 de 'EFC2000.DAT': el CSV"))
      << r.errores;
  EXPECT_EQ(cuenta_lineas(r.pantalla), 3u);
}

TEST(Graficar, SalidaQueNoSePuedeEscribirNoReemplazaNada) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  apoyo::escribir_bytes("efemerides.html", "pagina anterior");
  std::filesystem::permissions("efemerides.html", std::filesystem::perms::all);
  apoyo::carpeta_de_solo_lectura();
  // An unprivileged process cannot create the provisional file beside it.
  const apoyo::resultado r = graficar({}, true);
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_NE(r.errores.find("no se puede escribir la p"), std::string::npos) << r.errores;
  EXPECT_EQ(apoyo::leer_bytes("efemerides.html"), "pagina anterior");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            2);
  const apoyo::resultado csv = graficar({"--csv", "/dev/full/x.csv"}, true);
  EXPECT_EQ(csv.estado, 3);
}

TEST(Graficar, CartasEnUnaCarpetaCerradaNoReemplazanNada) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  std::filesystem::permissions(".", std::filesystem::perms::all);
  std::filesystem::create_directory("cartas");
  apoyo::escribir_bytes("cartas/cometa-1.svg", "carta anterior");
  std::filesystem::permissions("cartas/cometa-1.svg", std::filesystem::perms::all);
  std::filesystem::permissions(
      "cartas", std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
  // An unprivileged process cannot write beside the old chart: exit 3, the
  // old chart as it was, nothing left behind.
  const apoyo::resultado r = graficar({"--cartas", "cartas"}, true);
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_EQ(cuenta_lineas(r.errores), 1u) << r.errores;
  EXPECT_NE(r.errores.find("no se puede escribir la carta en 'cartas/cometa-"), std::string::npos)
      << r.errores;
  EXPECT_EQ(apoyo::leer_bytes("cartas/cometa-1.svg"), "carta anterior");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("cartas"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(Graficar, UnaSalidaQueNoEsUnArchivoSeEscribeSinReemplazarla) {
  // A FIFO as the page (as /dev/null or a terminal would be): the page goes
  // through it, and it stays a FIFO instead of being renamed over.
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", registro_de_prueba());
  ASSERT_EQ(mkfifo("tubo", 0600), 0);
  const pid_t lector = fork();
  if (lector == 0) {
    const int entrada = open("tubo", O_RDONLY);
    const int salida = open("recibido.html", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char b[65536];
    for (ssize_t n; (n = read(entrada, b, sizeof b)) > 0;)
      if (write(salida, b, static_cast<std::size_t>(n)) != n) _exit(1);
    _exit(0);
  }
  const apoyo::resultado r = graficar({"--salida", "tubo"});
  // A reader left waiting (the FIFO replaced) is ended, not waited for.
  int estado = 0;
  for (int k = 0; k < 50 && waitpid(lector, &estado, WNOHANG) == 0; ++k) usleep(100000);
  if (kill(lector, SIGKILL) == 0) waitpid(lector, &estado, 0);
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(std::filesystem::is_fifo("tubo"));
  EXPECT_NE(apoyo::leer_bytes("recibido.html").find("<svg"), std::string::npos);
}

}  // namespace

#endif
