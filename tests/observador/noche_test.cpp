// The observer's night beyond the windows: the site as observers write it,
// the Moon through the night, the air mass, the ephemeris' steps, the time
// zone and the command's new options.
#include "cielo/noche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cielo/constantes.h"
#include "cielo/esfera.h"
#include "cielo/luna.h"
#include "comun/apoyo.h"
#include "observador/ciudades.h"
#include "observador/efemeride.h"
#include "observador/lugar.h"
#include "observador/luna_nocturna.h"
#include "observador/ventanas.h"
#include "observador/visibilidad.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace observador;
using namespace catalogo;

namespace {

namespace fs = std::filesystem;
using apoyo::resultado;

constexpr double segundo_de_arco = 1.0 / 3600;  // degrees
constexpr double segundo = 1.0 / 86400;         // day

TEST(Lugar, FormasDeLosObservadores) {
  struct caso {
    const char* texto;
    double latitud, longitud, altura;
  } casos[] = {
      {"41.39,2.17", 41.39, 2.17, 0},
      {"-33.87,151.21,50", -33.87, 151.21, 50},
      {"41.39N,2.17E", 41.39, 2.17, 0},
      {"41.39 n, 3.7 w", 41.39, -3.7, 0},
      {"40.4N,3.7O,650", 40.4, -3.7, 650},
      {"33 52 S,151 12 E,50", -(33 + 52.0 / 60), 151.2, 50},
      {"33\u00b052\u2032S,151\u00b012\u2032E", -(33 + 52.0 / 60), 151.2, 0},
      {"33\u00b052'30\"S,151\u00ba12'E", -(33 + 52.5 / 60), 151.2, 0},
      {"-33 52 30,151 12 36", -(33 + 52.5 / 60), 151.21, 0},
      {"90N,180W", 90, -180, 0},
  };
  for (const caso& c : casos) {
    sitio s;
    ASSERT_EQ(leer_lugar(c.texto, s), "") << c.texto;
    EXPECT_NEAR(s.latitud, c.latitud, 1e-9) << c.texto;
    EXPECT_NEAR(s.longitud, c.longitud, 1e-9) << c.texto;
    EXPECT_EQ(s.altura, c.altura) << c.texto;
  }
}

TEST(Lugar, ErroresDicenQueParteEstaMal) {
  struct caso {
    const char* texto;
    const char* parte;
  } casos[] = {
      {"40", "LAT,LON"},
      {"1,2,3,4", "LAT,LON"},
      {"91,0", "la latitud debe estar entre -90 y 90"},
      {"40,181", "la longitud debe estar entre -180 y 180"},
      {"40 75 N,3", "los minutos deben estar entre 0 y 60"},
      {"40 30 60 N,3", "los segundos deben estar entre 0 y 60"},
      {"-40N,3", "signo y letra"},
      {"40E,3", "la latitud '40E'"},
      {"40,3N", "la longitud '3N'"},
      {"40 -30,3", "los minutos '-30'"},
      {"40,3,alto", "la altura 'alto'"},
      {"1 2 3 4,5", "la latitud"},
  };
  for (const caso& c : casos) {
    sitio s{1, 2, 3};
    std::string e = leer_lugar(c.texto, s);
    EXPECT_NE(e.find(c.parte), std::string::npos) << c.texto << ": " << e;
    EXPECT_EQ(s.latitud, 1) << "a wrong site leaves the site as it was";
  }
}

TEST(Lugar, PorNombreDeLugaresTxt) {
  apoyo::carpeta_temporal carpeta;
  const char* antes = std::getenv("XDG_CONFIG_HOME");
  std::string guardado = antes ? antes : "";
  setenv("XDG_CONFIG_HOME", carpeta.ruta().c_str(), 1);
  sitio s;
  const std::string lista = (carpeta.ruta() / "efemerides" / "lugares.txt").string();
  // A name found nowhere says where it was looked for.
  EXPECT_EQ(leer_lugar("casa", s), "'casa' no es LAT,LON[,ALTURA_M] ni un lugar de " + lista +
                                       " (no existe) ni una ciudad de " + ruta_de_ciudades());
  fs::create_directories(carpeta.ruta() / "efemerides");
  std::ofstream(carpeta.ruta() / "efemerides" / "lugares.txt")
      << "# mis lugares\n\ncasa 41.39N,2.17E,120\r\nsierra  40 47 N, 3 59 W, 1800\nmal 95,0\n"
      << "silla2 29 15 S,70 44 W,2400\n";
  EXPECT_EQ(ruta_de_lugares(), lista);
  ASSERT_EQ(leer_lugar("casa", s), "");
  EXPECT_EQ(s.latitud, 41.39);
  EXPECT_EQ(s.altura, 120);
  ASSERT_EQ(leer_lugar("sierra", s), "");
  EXPECT_NEAR(s.longitud, -(3 + 59.0 / 60), 1e-12);
  EXPECT_EQ(leer_lugar("playa", s), "'playa' no es LAT,LON[,ALTURA_M] ni un lugar de " + lista +
                                        " ni una ciudad de " + ruta_de_ciudades());
  EXPECT_NE(leer_lugar("mal", s).find("l\u00ednea 5: la latitud"), std::string::npos);
  // A name with digits is a name: only a text that reads as an angle is coordinates.
  ASSERT_EQ(leer_lugar("silla2", s), "");
  EXPECT_NEAR(s.latitud, -(29 + 15.0 / 60), 1e-12);
  EXPECT_EQ(s.altura, 2400);
  ASSERT_EQ(leer_lugar("silla2,2350", s), "");
  EXPECT_EQ(s.altura, 2350);
  EXPECT_EQ(leer_lugar("silla2,alta", s),
            "la altura 'alta' de 'silla2' no es un n\u00famero de metros");
  EXPECT_NE(leer_lugar("silla3", s).find("'silla3' no es LAT,LON[,ALTURA_M] ni un lugar de "),
            std::string::npos);
  // A name of the list wins over the time zone's city of that name.
  std::ofstream(carpeta.ruta() / "efemerides" / "lugares.txt", std::ios::app) << "Madrid 41,2,5\n";
  std::string zona = "ninguna";
  ASSERT_EQ(leer_lugar("Madrid", s, &zona), "");
  EXPECT_EQ(s.latitud, 41);
  EXPECT_EQ(zona, "");
  ASSERT_EQ(leer_lugar("Madrid,650", s, &zona), "");
  EXPECT_EQ(s.altura, 650);
  if (antes)
    setenv("XDG_CONFIG_HOME", guardado.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(Luna, EnLaNocheComoLaDeERFA) {
  // The windows take the Moon from the quadratic through the night's nodes
  // (at most 3 hours apart); it stays within 1" of eraMoon98 in direction
  // and 1 km in distance.
  sitio s{40.4, -3.7, 650};
  noche n = noche_de(2461421.5 - 1, s, -12);  // 2027 January 15
  noche_muestreada m = muestrear_noche(n, s);
  for (double t = n.inicio; t <= n.fin; t += 17.0 / 1440) {
    vector3 a = luna_en_la_noche(m, t);
    vector3 b = luna_geocentrica(instante_cercano(t, nodo_central(m)).dia_juliano_tt);
    EXPECT_LT(separacion_grados(a, b), 1 * segundo_de_arco) << t;
    EXPECT_NEAR(std::hypot(a.x, a.y, a.z), std::hypot(b.x, b.y, b.z), 1 / unidad_astronomica_km);
  }
}

TEST(Efemeride, MasaDeAireYPasos) {
  // Pickering's formula by hand: 1.0000002 at the zenith, 1.99315 at 30
  // degrees, 38.749 at the horizon.
  EXPECT_NEAR(masa_de_aire(90), 1.0000002, 1e-6);
  EXPECT_NEAR(masa_de_aire(30), 1.99315, 1e-5);
  EXPECT_NEAR(masa_de_aire(0), 38.749, 1e-3);
  // Steps of 15 minutes from 18:16:07 to 19:00 UTC fall at :30, :45, :00.
  double dia = 2461420.5;  // 2027 January 15, 0 h
  std::vector<double> t = instantes_de_paso(dia + (18 * 60 + 16.1) / 1440, dia + 19.0 / 24, 15);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[0], dia + 18.5 / 24, 1e-3 * segundo);
  EXPECT_NEAR(t[2], dia + 19.0 / 24, 1e-3 * segundo);
}

resultado visibilidad_en_proceso(const std::vector<std::string>& argumentos) {
  return apoyo::ejecutar_proceso(VISIBILIDAD_BIN, argumentos, "");
}

using apoyo::copiar_ejemplo;

std::vector<std::vector<std::string>> filas_csv(const std::string& texto) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream s(texto);
  for (std::string linea; std::getline(s, linea);) {
    filas.emplace_back();
    std::stringstream campos(linea);
    for (std::string c; std::getline(campos, c, ',');) filas.back().push_back(c);
    if (!linea.empty() && linea.back() == ',') filas.back().push_back("");
  }
  return filas;
}

// The cities of the system's zone1970.tab (tzdata): by the zone's name or
// its last part, case and '_' aside, at height 0 unless given; the zone too.
TEST(Lugar, PorLaCiudadDeUnaZonaHoraria) {
  apoyo::carpeta_temporal carpeta;
  const char* antes = std::getenv("XDG_CONFIG_HOME");
  std::string guardado = antes ? antes : "";
  setenv("XDG_CONFIG_HOME", carpeta.ruta().c_str(), 1);  // no lugares.txt
  struct caso {
    std::string texto, zona;
    double latitud, longitud, altura;  // the table's ISO 6709 coordinates
  } casos[] = {
      {"Madrid", "Europe/Madrid", 40 + 24 / 60.0, -(3 + 41 / 60.0), 0},  // +4024-00341
      {"europe/madrid", "Europe/Madrid", 40 + 24 / 60.0, -(3 + 41 / 60.0), 0},
      {"Santiago,570", "America/Santiago", -(33 + 27 / 60.0), -(70 + 40 / 60.0), 570},
      {"New York", "America/New_York", 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0), 0},
      {"New_York", "America/New_York", 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0), 0},
  };
  for (const caso& c : casos) {
    sitio s;
    std::string zona;
    ASSERT_EQ(leer_lugar(c.texto, s, &zona), "") << c.texto;
    EXPECT_EQ(zona, c.zona);
    EXPECT_NEAR(s.latitud, c.latitud, 1e-12) << c.texto;
    EXPECT_NEAR(s.longitud, c.longitud, 1e-12) << c.texto;
    EXPECT_EQ(s.altura, c.altura) << c.texto;
  }
  sitio s;
  EXPECT_NE(leer_lugar("Atlantida", s).find("ni una ciudad de "), std::string::npos);
  EXPECT_NE(leer_lugar("Madrid,alta", s).find("la altura 'alta'"), std::string::npos);
  EXPECT_FALSE(leer_iso_6709("+4024-0034", s));
  EXPECT_FALSE(leer_iso_6709("4024-00341", s));

  // The command takes the city's clock, unless --zona names another; the
  // table and the season's page name the site as given; the page is said.
  copiar_ejemplo();
  resultado r = visibilidad_en_proceso(
      {"--lugar", "Madrid", "--desde", "2027-01-15", "--pagina", "temporada.html"});
  EXPECT_TRUE(r.pantalla.starts_with(
      "Lugar: Madrid (40.4000, -3.6833, 0 m); horas de Europe/Madrid (--zona).\n"))
      << r.pantalla;
  EXPECT_TRUE(
      apoyo::contiene(apoyo::leer("temporada.html"), "Lugar Madrid (40.4000, -3.6833, 0 m)"));
  EXPECT_TRUE(apoyo::contiene(r.errores,
                              "visibilidad: la p\u00e1gina de la temporada en "
                              "'temporada.html' (6 cometas, 1 noche)\n"))
      << r.errores;
  EXPECT_NE(r.pantalla.find("Noche del 2027-01-15 (horas CET)"), std::string::npos);
  r = visibilidad_en_proceso({"--lugar", "Santiago", "--desde", "2027-07-04", "--zona", "Etc/UTC"});
  EXPECT_NE(r.pantalla.find("(horas UTC)"), std::string::npos) << r.pantalla;
  r = visibilidad_en_proceso({"--lugar", "Santiago", "--desde", "2027-07-04"});
  EXPECT_NE(r.pantalla.find("(horas -04)"), std::string::npos) << r.pantalla;
  if (antes)
    setenv("XDG_CONFIG_HOME", guardado.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(Efemeride, UnCometaPorNumeroONombre) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  resultado r = visibilidad_en_proceso({"--lugar", "40.4N,3.7W,650", "--desde", "2027-01-15",
                                        "--cometa", "gehrels", "--paso", "180", "--todo", "--csv"});
  ASSERT_EQ(r.estado, salida_con_lineas) << r.errores;
  std::vector<std::vector<std::string>> f = filas_csv(r.pantalla);
  ASSERT_EQ(f.size(), 9u);  // the header and 8 steps of 3 hours from local noon
  EXPECT_EQ(f[0].size(), 22u);
  EXPECT_EQ(f[0][7], "masa_aire");
  EXPECT_EQ(f[0][19], "sol_altura");
  EXPECT_EQ(f[0][21], "vel_dec_arcsec_min");
  EXPECT_EQ(f[1][0], "2027-01-15T15:00:00Z");
  for (std::size_t k = 1; k < f.size(); ++k) {
    ASSERT_EQ(f[k].size(), 22u) << k;
    EXPECT_EQ(std::stod(f[k][1]) < 0, f[k][7].empty()) << "no air mass below the horizon";
    EXPECT_EQ(f[k][13], "Gem");
  }
  resultado n = visibilidad_en_proceso({"--lugar", "40.4,-3.7", "--desde", "2027-01-15", "--cometa",
                                        "11", "--paso", "180", "--todo", "--csv"});
  EXPECT_EQ(n.pantalla, r.pantalla) << "comet 11 is 82P/Gehrels";

  struct caso {
    std::vector<std::string> argumentos;
    std::string mensaje;
  } errores[] = {
      {{"--cometa", "atlas", "--paso", "60"},
       "'atlas' nombra 2 cometas: 6 (C/2024 J3 (ATLAS)), 8 (C/2024 T5 (ATLAS))"},
      {{"--cometa", "Halley", "--paso", "60"},
       "ning\u00fan cometa del cat\u00e1logo se llama 'Halley'"},
      {{"--cometa", "99", "--paso", "60"}, "no tiene el cometa 99"},
      {{"--paso", "10"}, "--paso y --todo son de la efem\u00e9ride"},
      {{"--cometa", "11", "--paso", "0"}, "entre 0.1 y 1440"},
      {{"--zona", "Marte/Olimpo"}, "no es una zona horaria"},
      {{"--zona", "../../etc/passwd"}, "no es una zona horaria"},
  };
  for (caso& c : errores) {
    c.argumentos.insert(c.argumentos.begin(), {"--lugar", "40,0", "--desde", "2027-01-15"});
    resultado e = visibilidad_en_proceso(c.argumentos);
    EXPECT_EQ(e.estado, salida_uso) << c.mensaje;
    EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
    EXPECT_EQ(e.pantalla, "");
  }
}

TEST(Zona, HorasLocalesConElCambioAlHorarioDeVerano) {
  // Spain goes from CET (UTC+1) to CEST (UTC+2) at 01:00 UTC on 2027
  // March 28: the night of the 27th starts in CET and ends in CEST. The
  // CSV stays in UTC.
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  std::vector<std::string> base = {"--lugar",    "40.4,-3.7,650", "--desde",
                                   "2027-03-27", "--noches",      "2"};
  std::vector<std::string> con_zona = base;
  con_zona.insert(con_zona.end(), {"--zona", "Europe/Madrid"});
  resultado utc = visibilidad_en_proceso(base), local = visibilidad_en_proceso(con_zona);
  ASSERT_EQ(local.estado, salida_con_lineas) << local.errores;
  std::istringstream s(local.pantalla);
  std::string primera;  // the first night's title, after the magnitude law's line
  while (std::getline(s, primera) && primera.rfind("Noche del", 0) != 0) {
  }
  // The UTC table says 19:33 to 05:06: 20:33 CET and 07:06 CEST, the
  // morning's time with its own abbreviation.
  EXPECT_NE(
      utc.pantalla.find("Noche del 2027-03-27 (horas UTC): Sol bajo -12\u00b0 de 19:33 a 05:06 "),
      std::string::npos)
      << utc.pantalla;
  EXPECT_EQ(
      primera,
      "Noche del 2027-03-27 (horas CET): Sol bajo -12\u00b0 de 20:33 a 07:06 CEST (9 h 33 min).");
  EXPECT_NE(local.pantalla.find("Noche del 2027-03-28 (horas CEST): Sol bajo -12\u00b0 de 21:"),
            std::string::npos);
  EXPECT_NE(local.pantalla.find(" CEST "), std::string::npos);
  base.push_back("--csv");
  con_zona.push_back("--csv");
  EXPECT_EQ(visibilidad_en_proceso(con_zona).pantalla, visibilidad_en_proceso(base).pantalla);

  // "local" is the machine's zone: here the one TZ names for the process.
  const char* antes = std::getenv("TZ");
  std::string guardado = antes ? antes : "";
  setenv("TZ", "Europe/Madrid", 1);
  resultado maquina = visibilidad_en_proceso(
      {"--lugar", "40.4,-3.7,650", "--desde", "2027-03-27", "--zona", "local"});
  if (antes)
    setenv("TZ", guardado.c_str(), 1);
  else
    unsetenv("TZ");
  EXPECT_NE(maquina.pantalla.find(primera), std::string::npos);
}

TEST(LunaAbajo, SoloLasPartesSinLuna) {
  // 2027 January 15, the Moon a little past first quarter: it sets after
  // midnight, and the parts of the night without it are its last hours.
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  std::vector<std::string> a = {"--lugar", "40.4,-3.7,650", "--desde", "2027-01-15", "--csv"};
  std::vector<std::vector<std::string>> todas = filas_csv(visibilidad_en_proceso(a).pantalla);
  a.push_back("--luna-abajo");
  resultado r = visibilidad_en_proceso(a);
  ASSERT_EQ(r.estado, salida_con_lineas) << r.errores;
  std::vector<std::vector<std::string>> sin_luna = filas_csv(r.pantalla);
  ASSERT_GT(sin_luna.size(), 1u);
  EXPECT_LT(sin_luna.size(), todas.size() + 1);
  for (std::size_t k = 1; k < sin_luna.size(); ++k) {
    EXPECT_LT(std::stod(sin_luna[k][15]), -50.0 / 60 + 0.01) << "luna_altura at mejor_utc";
    EXPECT_GE(sin_luna[k][3], "2027-01-16T0") << "the Moon sets after midnight";
  }
}

}  // namespace
