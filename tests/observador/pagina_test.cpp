// The season's page beside the table: one calendar a comet with windows,
// its shaded cells where the CSV of the same run lists the windows, the
// Moon's cells where the Moon is up, and a page that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "cielo/horizonte.h"
#include "cielo/luna.h"
#include "comun/apoyo.h"
#include "observador/temporada.h"
#include "observador/visibilidad.h"
#include "sesion/orden.h"
#include "sesion/zona_horaria.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace observador;

namespace {

namespace fs = std::filesystem;

using apoyo::copiar_ejemplo;

// The fields of a CSV line (quoted fields with doubled quotes).
std::vector<std::string> campos(const std::string& linea) {
  std::vector<std::string> c(1);
  bool entre_comillas = false;
  for (std::size_t i = 0; i < linea.size(); ++i) {
    const char x = linea[i];
    if (x == '"' && entre_comillas && i + 1 < linea.size() && linea[i + 1] == '"')
      c.back() += '"', ++i;
    else if (x == '"')
      entre_comillas = !entre_comillas;
    else if (x == ',' && !entre_comillas)
      c.emplace_back();
    else
      c.back() += x;
  }
  return c;
}

// "AAAA-MM-DDTHH:MM:SSZ" as a Julian day.
double juliana_iso(const std::string& t) {
  const double dia = fecha_a_juliana(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)),
                                     std::stoi(t.substr(8, 2)));
  return dia + (std::stoi(t.substr(11, 2)) * 3600 + std::stoi(t.substr(14, 2)) * 60 +
                std::stoi(t.substr(17, 2))) /
                   86400.0;
}

// One rect of the page, its ends in Julian days as the data attributes carry them.
struct tramo_de_pagina {
  std::string clase;
  double desde = 0, hasta = 0;
};

// Number 0 marks the rects that come before the first heading; the others take the comet's number
// from their heading.
struct calendario_leido {
  int numero = 0;
  std::vector<tramo_de_pagina> tramos;
};

std::vector<calendario_leido> leer_pagina(const std::string& html) {
  std::vector<calendario_leido> c;
  const std::regex seccion("<h2>(\\d+) "),
      tramo("<rect class=\"([a-z-]+)\"[^>]*data-desde=\"([0-9.]+)\" data-hasta=\"([0-9.]+)\"");
  std::istringstream s(html);
  for (std::string l; std::getline(s, l);) {
    std::smatch m;
    if (std::regex_search(l, m, seccion)) {
      c.push_back({std::stoi(m[1]), {}});
    } else if (std::regex_search(l, m, tramo)) {
      if (c.empty()) c.push_back({0, {}});  // the night and the Moon, under every calendar
      c.back().tramos.push_back({m[1], std::stod(m[2]), std::stod(m[3])});
    }
  }
  return c;
}

struct ventana_csv {
  double inicio, fin, magnitud;
};

// The comet's runs, the Moon's change inside a window joined.
std::vector<tramo_de_pagina> tramos_del_cometa(const calendario_leido& c) {
  std::vector<tramo_de_pagina> t;
  for (const tramo_de_pagina& x : c.tramos) {
    if (x.clase != "cometa" && x.clase != "cometa-luna") continue;
    if (!t.empty() && std::fabs(t.back().hasta - x.desde) < 1e-6)
      t.back().hasta = x.hasta;
    else
      t.push_back(x);
  }
  return t;
}

// Shading goes by whole cells, so its edge may stand half a cell from the true instant; the 2e-5
// day added is 1.7 s.
constexpr double media_celda = paso_de_celda / 2 + 2e-5;  // and the attributes' rounding
// Must stay the place that correr passes in --lugar: the tests recompute the Moon and the nights
// from it and compare them with the page.
const sitio madrid{40.4, -3.7, 0};

struct corrida_con_pagina {
  int estado = -1;
  std::map<int, std::vector<ventana_csv>> ventanas;  // by comet
  std::vector<calendario_leido> calendarios;
};

corrida_con_pagina correr(const std::vector<std::string>& extra) {
  std::vector<std::string> a = {"--lugar", "40.4,-3.7", "--desde",  "2027-01-01",    "--noches",
                                "40",      "--csv",     "--pagina", "temporada.html"};
  a.insert(a.end(), extra.begin(), extra.end());
  std::ostringstream salida, errores;
  corrida_con_pagina c;
  c.estado = visibilidad(a, salida, errores);
  std::istringstream csv(salida.str());
  std::string l;
  std::getline(csv, l);  // the header
  while (std::getline(csv, l)) {
    const std::vector<std::string> f = campos(l);
    c.ventanas[std::stoi(f[1])].push_back({juliana_iso(f[3]), juliana_iso(f[4]), std::stod(f[10])});
  }
  c.calendarios = leer_pagina(apoyo::leer_bytes("temporada.html"));
  return c;
}

TEST(PaginaDeTemporada, CadaCometaConVentanasTieneSuCalendarioSombreadoDondeElCsv) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, {"--luna-abajo"}, {"--limite-magnitud", "13"}}) {
    const corrida_con_pagina c = correr(extra);
    ASSERT_EQ(c.estado, salida_hecho);
    ASSERT_EQ(c.calendarios.size(), c.ventanas.size() + 1);
    ASSERT_EQ(c.calendarios.front().numero, 0);
    double anterior = -100;  // brightest first
    for (const calendario_leido& cal : c.calendarios) {
      if (cal.numero == 0) continue;
      ASSERT_TRUE(c.ventanas.count(cal.numero)) << cal.numero;
      const std::vector<ventana_csv>& v = c.ventanas.at(cal.numero);
      double mejor = 100;
      for (const ventana_csv& w : v) mejor = std::min(mejor, w.magnitud);
      EXPECT_GE(mejor, anterior);
      anterior = mejor;
      const std::vector<tramo_de_pagina> sombra = tramos_del_cometa(cal);
      // Every shaded run lies in a window, to half a cell at each end.
      for (const tramo_de_pagina& s : sombra)
        EXPECT_TRUE(std::any_of(v.begin(), v.end(),
                                [&](const ventana_csv& w) {
                                  return s.desde >= w.inicio - media_celda &&
                                         s.hasta <= w.fin + media_celda;
                                }))
            << cal.numero << " " << s.desde;
      // Every window longer than a cell is shaded from end to end.
      for (const ventana_csv& w : v)
        if (w.fin - w.inicio > paso_de_celda) {
          EXPECT_TRUE(std::any_of(sombra.begin(), sombra.end(),
                                  [&](const tramo_de_pagina& s) {
                                    return s.desde <= w.inicio + media_celda &&
                                           s.hasta >= w.fin - media_celda;
                                  }))
              << cal.numero << " " << w.inicio;
        }
    }
  }
}

TEST(PaginaDeTemporada, LaLunaMarcadaDondeEstaSobreElHorizonte) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const corrida_con_pagina c = correr({});
  ASSERT_FALSE(c.calendarios.empty());
  ASSERT_EQ(c.calendarios.front().numero, 0);
  int con_luna = 0, sin_luna = 0;
  for (const tramo_de_pagina& t : c.calendarios.front().tramos) {
    const bool luna = t.clase == "luna" || t.clase == "cometa-luna";
    // Under the night's calendar only the classes that tell whether the Moon is up are compared.
    if (!luna && t.clase != "noche" && t.clase != "cometa") continue;
    // Each cell's middle, by a whole instant of its own.
    for (double medio = t.desde + paso_de_celda / 2; medio < t.hasta; medio += paso_de_celda) {
      const double altura = luna_en(instante_en(medio, madrid)).altura;
      // Within 0.05 degree of the Moon's horizon a small difference in the instant could decide
      // either way, so those cells are not judged.
      if (std::fabs(altura - horizonte_luna) < 0.05) continue;
      EXPECT_EQ(altura > horizonte_luna, luna) << t.clase << " " << medio << " " << altura;
      (luna ? con_luna : sin_luna)++;
    }
  }
  // Both kinds of cell must have been compared in number, or the loop could pass without having
  // checked anything.
  EXPECT_GT(con_luna, 100);
  EXPECT_GT(sin_luna, 100);
}

TEST(PaginaDeTemporada, LaNocheEntreLosCrepusculos) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const corrida_con_pagina c = correr({"--crepusculo", "-18"});
  ASSERT_FALSE(c.calendarios.empty());
  std::map<double, std::pair<double, double>> oscuro;  // by night: the dark cells' span
  for (const tramo_de_pagina& t : c.calendarios.front().tramos) {
    // Julian days change at noon. Shifted by the longitude, the evening and the following morning
    // share the same whole day, and half a day less is 0 h of the evening's date: 2461421.25 and
    // 2461421.75 both give 2461420.5, the night of 2027 January 15.
    const double noche_0h = std::floor(t.desde + madrid.longitud / 360) - 0.5;
    auto [p, nuevo] = oscuro.try_emplace(noche_0h, t.desde, t.hasta);
    // The first run of a night only sets its span; each later one widens it.
    p->second = {std::min(p->second.first, t.desde), std::max(p->second.second, t.hasta)};
  }
  ASSERT_EQ(oscuro.size(), 40u);
  for (const auto& [noche_0h, span] : oscuro) {
    // The same -18 as in the command line above; another twilight would move both ends.
    const noche n = noche_de(noche_0h, madrid, -18);
    EXPECT_NEAR(span.first, n.inicio, media_celda) << noche_0h;
    EXPECT_NEAR(span.second, n.fin, media_celda) << noche_0h;
  }
}

TEST(PaginaDeTemporada, SinVentanasLaPaginaLoDiceYSale1) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  // No comet reaches magnitude -30, so the run has no windows, yet the page must still be written.
  const corrida_con_pagina c = correr({"--limite-magnitud", "-30"});
  EXPECT_EQ(c.estado, salida_nada);
  const std::string pagina = apoyo::leer_bytes("temporada.html");
  EXPECT_NE(pagina.find("Ning\u00fan cometa tiene ventanas en estas noches."), std::string::npos);
  EXPECT_EQ(pagina.find("<section"), std::string::npos);
}

TEST(PaginaDeTemporada, PaginaQueNoSePuedeEscribirSale3YDejaLaAnterior) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  fs::permissions(".", fs::perms::all);
  for (const auto& f : fs::directory_iterator(".")) fs::permissions(f.path(), fs::perms::all);
  fs::create_directory("paginas");
  apoyo::escribir_bytes("paginas/temporada.html", "pagina anterior");
  fs::permissions("paginas/temporada.html", fs::perms::all);
  fs::permissions("paginas", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  const std::vector<std::string> base = {"--lugar", "40.4,-3.7", "--desde", "2027-01-01"};
  struct caso {
    std::string pagina;
    bool sin_privilegios;
  } casos[] = {{"paginas/temporada.html", true}, {"/dev/full", false}};
  for (const caso& k : casos) {
    std::vector<std::string> a = base;
    a.insert(a.end(), {"--pagina", k.pagina});
    const apoyo::resultado r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, a, "", k.sin_privilegios);
    EXPECT_EQ(r.estado, salida_archivos) << k.pagina << r.errores;
    EXPECT_NE(
        r.errores.find("visibilidad: no se puede escribir la p\u00e1gina en '" + k.pagina + "': "),
        std::string::npos)
        << r.errores;
    EXPECT_NE(r.pantalla.find("Noche del 2027-01-01"), std::string::npos);  // the table is written
  }
  EXPECT_EQ(apoyo::leer_bytes("paginas/temporada.html"), "pagina anterior");
  EXPECT_EQ(std::distance(fs::directory_iterator("paginas"), fs::directory_iterator()), 1);
}

// A page past the stated size (here 1 MB: 14 comets on 600 nights make 1.3
// MB) is not made: exit 3, one line that says so and what to do, the old page
// kept, no other file left; the table is written all the same. Fewer nights
// fit.
TEST(PaginaDeTemporada, PaginaDemasiadoGrandeSale3YDejaLaAnterior) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  apoyo::escribir_bytes("p.html", "pagina anterior");
  const std::set<std::string> nombres = apoyo::nombres_en_carpeta();
  const std::vector<std::string> base = {"--lugar",           "40.4,-3.7", "--desde",  "2027-01-01",
                                         "--limite-magnitud", "99",        "--pagina", "p.html"};
  ::setenv("VISIBILIDAD_PAGINA_MAXIMA", "1", 1);
  std::vector<std::string> a = base;
  a.insert(a.end(), {"--noches", "600"});
  apoyo::resultado r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, a, "");
  EXPECT_EQ(r.estado, salida_archivos) << r.errores;
  EXPECT_TRUE(
      apoyo::contiene(r.errores,
                      "visibilidad: la p\u00e1gina pasar\u00eda de 1 MB "
                      "(VISIBILIDAD_PAGINA_MAXIMA): no se escribe 'p.html'; pida menos "
                      "cometas (--limite-magnitud, --primeros) o menos noches (--noches)\n"))
      << r.errores;
  EXPECT_NE(r.pantalla.find("Noche del 2027-01-01"), std::string::npos);
  EXPECT_EQ(apoyo::leer_bytes("p.html"), "pagina anterior");
  EXPECT_EQ(apoyo::nombres_en_carpeta(), nombres);

  a = base;
  a.insert(a.end(), {"--noches", "100"});
  r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, a, "");
  ::unsetenv("VISIBILIDAD_PAGINA_MAXIMA");
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(apoyo::leer_bytes("p.html").find("<section class=\"cometa\""), std::string::npos);
}

// The calendar's rows start at the clock's noon: 12 h of the zone (CET in
// winter, CEST in summer), or the whole hour of UTC nearest local mean noon.
TEST(PaginaTemporada, LasFilasEnLaHoraDelReloj) {
  const char* antes = std::getenv("TZ");
  const std::string guardado = antes ? antes : "";
  zona_horaria z;
  ASSERT_EQ(elegir_zona("Europe/Madrid", z), "");
  const sitio madrid{40.4, -3.7, 700}, sidney{-33.87, 151.21, 50};
  const double enero = fecha_a_juliana(2027, 1, 15), julio = fecha_a_juliana(2027, 7, 15);
  constexpr double hora = 1.0 / 24;
  EXPECT_NEAR(mediodia_del_reloj(enero, madrid, true), enero + 11 * hora, 1e-9);  // 12 h CET
  EXPECT_NEAR(mediodia_del_reloj(julio, madrid, true), julio + 10 * hora, 1e-9);  // 12 h CEST
  EXPECT_NEAR(mediodia_del_reloj(enero, madrid, false), enero + 12 * hora, 1e-9);
  EXPECT_NEAR(mediodia_del_reloj(enero, sidney, false), enero + 2 * hora, 1e-9);  // 01:55 UT
  if (antes)
    setenv("TZ", guardado.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Seconds since 1970 of an instant of the CSV, "2027-01-16T05:15:40Z".
double segundos_iso(const std::string& t) {
  std::tm f{};
  std::istringstream(t) >> std::get_time(&f, "%Y-%m-%dT%H:%M:%SZ");
  return double(timegm(&f));
}

// Each comet's best night on the page against the windows of the same run's
// CSV: the night of the most minutes in windows (to the nearest minute),
// the brightest among equals; over a month from Madrid it is not always the
// night of the brightest magnitude.
TEST(PaginaDeTemporada, LaMejorNocheEsLaDeMasTiempoOscuroSobreLaAltura) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const apoyo::resultado r =
      apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                              {"--lugar", "40.4,-3.7", "--desde", "2027-01-15", "--noches", "30",
                               "--csv", "--pagina", "t.html"},
                              "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  struct noche_de_cometa {
    double minutos = 0, magnitud = 99;
  };
  std::map<int, std::map<std::string, noche_de_cometa>> por_cometa;  // number, night
  std::istringstream csv(r.pantalla);
  std::string linea;
  std::getline(csv, linea);  // noche,numero,cometa,inicio_utc,fin_utc,mejor_utc,...,magnitud
  while (std::getline(csv, linea)) {
    std::vector<std::string> c;
    std::stringstream campos(linea);
    for (std::string x; std::getline(campos, x, ',');) c.push_back(x);
    noche_de_cometa& n = por_cometa[std::stoi(c[1])][c[0]];
    n.minutos += (segundos_iso(c[4]) - segundos_iso(c[3])) / 60;
    n.magnitud = std::min(n.magnitud, std::stod(c[10]));
  }
  std::map<int, std::string> esperadas, mas_brillantes;
  for (const auto& [numero, noches] : por_cometa) {
    std::string mejor, brillante;
    for (const auto& [fecha, n] : noches) {  // in date order: the first of equals stays
      const noche_de_cometa* m = mejor.empty() ? nullptr : &noches.at(mejor);
      if (!m || std::lround(n.minutos) > std::lround(m->minutos) ||
          (std::lround(n.minutos) == std::lround(m->minutos) && n.magnitud < m->magnitud))
        mejor = fecha;
      if (brillante.empty() || n.magnitud < noches.at(brillante).magnitud) brillante = fecha;
    }
    esperadas[numero] = mejor;
    mas_brillantes[numero] = brillante;
  }
  const std::string pagina = apoyo::leer("t.html");
  const std::regex seccion(
      "<section class=\"cometa\" data-mejor-noche=\"([0-9-]+)\">\n<h2>(\\d+) ");
  std::map<int, std::string> en_la_pagina;
  for (std::sregex_iterator i(pagina.begin(), pagina.end(), seccion), fin; i != fin; ++i)
    en_la_pagina[std::stoi((*i)[2])] = (*i)[1];
  EXPECT_EQ(en_la_pagina, esperadas);
  EXPECT_NE(esperadas, mas_brillantes) << "the data should tell the two rules apart";
  EXPECT_NE(pagina.find("La mejor noche de cada cometa es la de m\u00e1s tiempo sobre la altura "
                        "m\u00ednima con el cielo oscuro"),
            std::string::npos);
}

}  // namespace
