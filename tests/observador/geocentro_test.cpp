// The ephemeris from the Earth's centre and from a site against the frozen
// reference places of tests/cielo/referencia/lugar_cometa.csv (its script
// beside it), one line per instant, and the rates a mount takes against the
// differences of the place itself.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cielo/constantes.h"
#include "comun/apoyo.h"
#include "comun/referencia.h"
#include "observador/efemeride.h"

using namespace cielo;
using namespace observador;

namespace {

constexpr double segundo = 1.0 / 3600;  // degree

// 2P/Encke of the MPC's list of 2024 September 7, as the fixture holds it
// (perihelion 2023 October 22.5325 TT).
void catalogo_de_encke() {
  auto escribir = [](const char* archivo, const char* valor) {
    apoyo::escribir_bytes(archivo, apoyo::lineas_crlf({valor}));
  };
  escribir("nombre.txt", "2P/Encke");
  escribir("peri.txt", " 187.2837 ");
  escribir("nodo.txt", " 334.0148 ");
  escribir("inclina.txt", " 11.3392 ");
  escribir("campo_e.txt", " .846983 ");
  escribir("campo_q.txt", " .33945 ");
  escribir("magnitud.txt", " 11.5 ");
  escribir("a\u00f1o.txt", " 2023 ");
  escribir("mes.txt", " 10 ");
  escribir("dia.txt", " 22.5325 ");
}

// The CSV's rows by their first column, and the header.
struct tabla_csv {
  std::string cabecera;
  std::vector<std::map<std::string, std::string>> filas;
};

tabla_csv leer_csv(const std::string& texto) {
  std::istringstream s(texto);
  tabla_csv t;
  std::getline(s, t.cabecera);
  std::vector<std::string> nombres;
  std::istringstream c(t.cabecera);
  for (std::string n; std::getline(c, n, ',');) nombres.push_back(n);
  for (std::string linea; std::getline(s, linea);) {
    std::istringstream l(linea);
    std::map<std::string, std::string> fila;
    std::size_t k = 0;
    for (std::string v; std::getline(l, v, ',') && k < nombres.size(); ++k) fila[nombres[k]] = v;
    t.filas.push_back(fila);
  }
  return t;
}

// The fixture's row of 2P/Encke at `jd_tt`.
apoyo::fila_csv referencia_en(double jd_tt) {
  for (const apoyo::fila_csv& f : apoyo::leer_filas_csv(std::string(EFEMERIDES_FUENTES) +
                                                        "/tests/cielo/referencia/lugar_cometa.csv"))
    if (f.at("nombre") == "2P/Encke" && std::abs(apoyo::numero_de(f, "jd_tt") - jd_tt) < 1e-6)
      return f;
  ADD_FAILURE() << "no reference row at " << jd_tt;
  return {};
}

double separacion(double ar1_h, double dec1, double ar2, double dec2) {
  const double a1 = ar1_h * grados_por_hora * radianes_por_grado_completo;
  const double a2 = ar2 * radianes_por_grado_completo;
  const double d1 = dec1 * radianes_por_grado_completo, d2 = dec2 * radianes_por_grado_completo;
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
  return std::acos(std::min(1.0, c)) * grados_por_radian_completo;
}

TEST(LugarGeocentro, LineasComoLaReferenciaUnaPorInstante) {
  apoyo::carpeta_temporal carpeta;
  catalogo_de_encke();
  // 37 days from 2024 August 15, every 6 hours of UTC: 148 instants, once
  // each; the places of 00:00 of August 15 and 06:00 of September 20 UTC
  // (TT 69.184 s later) within the CSV's digits (0.05") of the reference.
  apoyo::resultado r =
      apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                              {"--lugar", "geocentro", "--cometa", "1", "--desde", "2024-08-15",
                               "--noches", "37", "--paso", "360", "--csv"},
                              "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  const tabla_csv t = leer_csv(r.pantalla);
  EXPECT_EQ(t.cabecera,
            "utc,ar_h,dec_g,ar_fecha_h,dec_fecha_g,magnitud,delta,r,elongacion,fase,constelacion,"
            "luna_distancia,movimiento,angulo_movimiento,angulo_cola,vel_ar_arcsec_min,"
            "vel_dec_arcsec_min");
  ASSERT_EQ(t.filas.size(), 148u);
  std::set<std::string> instantes;
  for (const auto& f : t.filas) instantes.insert(f.at("utc"));
  EXPECT_EQ(instantes.size(), 148u);
  const struct {
    const char* utc;
    double jd_tt;
  } casos[] = {{"2024-08-15T00:00:00Z", 2460537.50080074},
               {"2024-09-20T06:00:00Z", 2460573.75080074}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.utc);
    const apoyo::fila_csv ref = referencia_en(c.jd_tt);
    bool vista = false;
    for (const auto& f : t.filas) {
      if (f.at("utc") != c.utc) continue;
      vista = true;
      EXPECT_LT(separacion(std::stod(f.at("ar_h")), std::stod(f.at("dec_g")),
                           apoyo::numero_de(ref, "ar"), apoyo::numero_de(ref, "dec")),
                0.1 * segundo);
      EXPECT_NEAR(std::stod(f.at("delta")), apoyo::numero_de(ref, "delta"), 2e-6);
      EXPECT_NEAR(std::stod(f.at("r")), apoyo::numero_de(ref, "r"), 2e-6);
    }
    EXPECT_TRUE(vista);
  }
}

// The table's first line names the Earth's centre, not the coordinates a
// site of latitude and longitude 0 would have.
TEST(LugarGeocentro, LaCabeceraNombraElCentroDeLaTierra) {
  apoyo::carpeta_temporal carpeta;
  catalogo_de_encke();
  apoyo::resultado r = apoyo::ejecutar_proceso(
      VISIBILIDAD_BIN,
      {"--lugar", "geocentro", "--cometa", "1", "--desde", "2024-08-15", "--paso", "360"}, "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(
      r.pantalla.starts_with("Lugar: geocentro (el centro de la Tierra); horas UTC (--zona).\n"))
      << r.pantalla.substr(0, 200);
}

TEST(LugarGeocentro, TodoElDiaDesdeUnSitioSinRepetirElMediodia) {
  apoyo::carpeta_temporal carpeta;
  catalogo_de_encke();
  // The days from local noon at 40.4 N 3.7 W: 12:14 UT to 12:14 the next
  // day, each instant once; the apparent place of date from the site at
  // 00:00 UTC within the diurnal aberration (0.25") and the CSV's digits
  // (0.05") of astropy's.
  apoyo::resultado r =
      apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                              {"--lugar", "40.4,-3.7,650", "--cometa", "1", "--desde", "2024-08-14",
                               "--noches", "3", "--todo", "--paso", "60", "--csv"},
                              "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  const tabla_csv t = leer_csv(r.pantalla);
  ASSERT_EQ(t.filas.size(), 72u);
  std::set<std::string> instantes;
  for (const auto& f : t.filas) instantes.insert(f.at("utc"));
  EXPECT_EQ(instantes.size(), 72u);
  const apoyo::fila_csv ref = referencia_en(2460537.50080074);
  int vistas = 0;
  for (const auto& f : t.filas) {
    if (f.at("utc") != "2024-08-15T00:00:00Z") continue;
    ++vistas;
    EXPECT_LT(separacion(std::stod(f.at("ar_fecha_h")), std::stod(f.at("dec_fecha_g")),
                         apoyo::numero_de(ref, "ar_fecha"), apoyo::numero_de(ref, "dec_fecha")),
              0.4 * segundo);
  }
  EXPECT_EQ(vistas, 1);
}

TEST(Ritmos, ComoLasDiferenciasDelLugarDeFecha) {
  // The rates from the velocities against the central difference over a
  // minute of the apparent place of date itself: from a site (the Earth's
  // turn moves a comet 0.02 AU away by its parallax's change) and from the
  // Earth's centre, for a comet 2.3 AU and one 0.02 AU from the Earth.
  astro::elementos_cometa lejano;
  lejano.campo_q = 0.33945, lejano.campo_e = 0.846983, lejano.inclina = 11.3392f;
  lejano.nodo = 334.0148, lejano.peri = 187.2837, lejano.dia_juliano_perihelio = 2460240.0325;
  astro::elementos_cometa cercano;  // the Earth's orbit's neighbour, 0.02 AU inside it
  cercano.campo_q = 0.965, cercano.campo_e = 0.3, cercano.inclina = 0.5, cercano.nodo = 0;
  cercano.peri = 115, cercano.dia_juliano_perihelio = 2461420.5;  // where the Earth is then
  const double t = 2461420.5 + 0.3;
  const tabla_tierra tierras = tabular_tierra(t - 2, t + 2);
  const instante_del_cielo sitio = instante_en(t, {40.4, -3.7, 650}, &tierras);
  const instante_del_cielo geocentro = instante_geocentrico(t, &tierras);
  for (const astro::elementos_cometa* c : {&lejano, &cercano})
    for (const instante_del_cielo* referencia : {&sitio, &geocentro}) {
      SCOPED_TRACE(std::string(c == &lejano ? "lejano" : "cercano") +
                   (referencia == &sitio ? " sitio" : " geocentro"));
      const double medio_minuto = 0.5 / minutos_por_dia;
      const linea_efemeride l = linea_en(*c, *referencia, t, false);
      const linea_efemeride a = linea_en(*c, *referencia, t - medio_minuto, false);
      const linea_efemeride b = linea_en(*c, *referencia, t + medio_minuto, false);
      const double dar =
          std::remainder(b.de_fecha.ascension_recta_h - a.de_fecha.ascension_recta_h, 24) *
          grados_por_hora * 3600 * std::cos(l.de_fecha.declinacion_g * radianes_por_grado_completo);
      const double ddec = (b.de_fecha.declinacion_g - a.de_fecha.declinacion_g) * 3600;
      EXPECT_NEAR(l.ritmo.ar_arcsec_min, dar, 0.002 + 0.002 * std::abs(dar));
      EXPECT_NEAR(l.ritmo.dec_arcsec_min, ddec, 0.002 + 0.002 * std::abs(ddec));
      if (c == &cercano) {
        EXPECT_LT(l.geocentrica.delta, 0.05);
        EXPECT_GT(std::hypot(dar, ddec), 1.0);  // arcseconds a minute
      }
    }
}

}  // namespace
