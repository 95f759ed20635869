// One comet's ephemeris, the Moon, the constellation and the day's rising,
// transit and setting against PyEphem.
//
// The frozen fixture (referencia/noche_*.csv) is written by
// referencia/referencia_noche.py, which says how to regenerate it. Both
// sides now give apparent places of date (precession, nutation, annual
// aberration); what remains between them for a comet beyond 1 AU is the
// program's low-precision Sun (0.01 degree in the Earth's place, so under
// 0.6' in a comet's direction) and the run's own place (0.4', measured in
// tests/astro/referencia_test.cpp): within the 1' asked of altitude and
// azimuth. The Moon is ERFA's abridged ELP against PyEphem's: well within 1'.
// Times of rising and setting follow from 1' of altitude at the rate the
// altitude changes; the cases' slowest crossing (65 N) moves 0.09 degree a
// minute, so 1' makes under 12 s.
// Measured: altitude within 0.08', the place of date 0.08', the Moon's
// altitude 0.4', rising, transit and setting 0.6 s, the motion 0.3%.
// The comet 0.02 AU away ("cercano") is off by up to 0.5 degree on that
// budget (the Sun's 0.01 degree times 50) and by 3.5' in fact; it is held
// to the looser bounds below, and its motion (1.4 degrees an hour, which
// the Sun's error hardly changes) to the same 1%.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "cielo/constantes.h"
#include "cielo/noche.h"
#include "comun/referencia.h"
#include "observador/detalles.h"
#include "observador/efemeride.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace observador;
using namespace catalogo;

namespace {

constexpr double minuto_de_arco = 1.0 / 60;  // degrees
constexpr double minuto = 1.0 / 1440;        // day
constexpr double tolerancia_angulo = 1 * minuto_de_arco;
constexpr double tolerancia_paso = 1 * minuto;
constexpr double tolerancia_iluminada = 0.01;
constexpr double tolerancia_movimiento = 0.01;  // relative
// The comet 0.02 AU away: measured 3.5' and 1 minute (the Sun's error times
// 50, as said above).
constexpr double tolerancia_cercano = 5 * minuto_de_arco;
constexpr double tolerancia_paso_cercano = 2 * minuto;

using fila = apoyo::fila_csv;

std::vector<fila> leer_csv(const std::string& nombre) {
  return apoyo::leer_filas_csv(std::string(EFEMERIDES_FUENTES) + "/tests/observador/referencia/" +
                               nombre);
}

double num(const fila& r, const std::string& c) { return apoyo::numero_de(r, c); }

struct caso {
  fila datos;
  sitio lugar;
  elementos_cometa cometa;
  double noche_0h = 0;
  bool cercano = false;
  instante_del_cielo referencia;  // the middle of the ephemeris' span
};

std::map<std::string, caso> casos() {
  std::map<std::string, caso> v;
  for (const fila& r : leer_csv("noche_casos.csv")) {
    caso c;
    c.datos = r;
    c.lugar = {num(r, "latitud"), num(r, "longitud"), num(r, "altura")};
    c.cometa.nombre = r.at("cometa");
    c.cometa.peri = num(r, "peri");
    c.cometa.nodo = num(r, "nodo");
    c.cometa.inclina = float(num(r, "inclina"));
    c.cometa.campo_e = num(r, "e");
    c.cometa.campo_q = num(r, "q");
    c.cometa.magnitud = 10;
    c.cometa.dia_juliano_perihelio =
        fecha_a_juliana(num(r, "c_a\u00f1o"), num(r, "c_mes"), num(r, "c_dia"));
    c.noche_0h = fecha_a_juliana(num(r, "a\u00f1o"), num(r, "mes"), num(r, "dia"));
    c.cercano = r.at("cometa") == "cercano";
    double mediodia = mediodia_local(c.noche_0h, c.lugar);
    noche n = noche_de(c.noche_0h, c.lugar, -12);
    double medio = r.at("todo") == "1" ? mediodia + 0.5 : (n.inicio + n.fin) / 2;
    c.referencia = instante_en(medio, c.lugar);
    v[r.at("caso")] = c;
  }
  return v;
}

// The angle between two places given as (altitude, azimuth) or (dec, ra),
// degrees.
double separacion(double lat1, double lon1, double lat2, double lon2) {
  double a1 = lat1 * radianes_por_grado_completo, a2 = lat2 * radianes_por_grado_completo;
  double c = std::sin(a1) * std::sin(a2) +
             std::cos(a1) * std::cos(a2) * std::cos((lon1 - lon2) * radianes_por_grado_completo);
  return std::acos(std::min(1.0, c)) * grados_por_radian_completo;
}

TEST(ReferenciaNoche, CasosPedidos) {
  std::map<std::string, caso> todos = casos();
  for (const char* nombre : {"circumpolar_70", "nunca_sale_m60", "cercano_40", "luna_llena_40",
                             "luna_nueva_m33", "alta_latitud_65", "cambio_de_hora_40"})
    EXPECT_EQ(todos.count(nombre), 1u) << nombre;
}

TEST(ReferenciaNoche, EfemerideComoLaDePyEphem) {
  std::map<std::string, caso> todos = casos();
  int comparadas = 0, constelaciones = 0;
  double peor_altura = 0, peor_fecha = 0, peor_luna = 0, peor_mov = 0;
  for (const fila& p : leer_csv("noche_lineas.csv")) {
    const caso& c = todos.at(p.at("caso"));
    SCOPED_TRACE(p.at("caso") + " " + p.at("jd_ut"));
    linea_efemeride l = linea_en(c.cometa, c.referencia, num(p, "jd_ut"), false);
    // The windows' motion, from the day's place of three nodes.
    const lugar_del_dia dia =
        preparar_lugar_del_dia(c.cometa, c.referencia, mediodia_local(c.noche_0h, c.lugar));
    detalles_ventana de_ventana =
        detalles_en([&](double t) { return dia.en(t); }, c.referencia, num(p, "jd_ut"),
                    l.geocentrica, {1, 0, 0});  // (its Moon unused)
    // The Moon, for every case.
    EXPECT_NEAR(l.d.luna_altura, num(p, "luna_altura"), tolerancia_angulo);
    peor_luna = std::max(peor_luna, std::fabs(l.d.luna_altura - num(p, "luna_altura")));
    instante_del_cielo i = instante_con_sol(num(p, "jd_ut"), c.referencia);
    EXPECT_NEAR(luna_en(i).iluminada, num(p, "luna_iluminada"), tolerancia_iluminada);
    // The motion: the rate within 1%, its direction within 1 degree.
    double rapidez = num(p, "movimiento");
    EXPECT_NEAR(l.d.movimiento.segundos_por_hora, rapidez, tolerancia_movimiento * rapidez);
    peor_mov = std::max(peor_mov, std::fabs(l.d.movimiento.segundos_por_hora / rapidez - 1));
    EXPECT_NEAR(std::remainder(l.d.movimiento.angulo - num(p, "angulo_movimiento"), 360), 0, 1);
    EXPECT_NEAR(de_ventana.movimiento.segundos_por_hora, rapidez, tolerancia_movimiento * rapidez);
    EXPECT_NEAR(std::remainder(de_ventana.movimiento.angulo - num(p, "angulo_movimiento"), 360), 0,
                1);
    if (c.cercano) {
      EXPECT_NEAR(l.horizontal.altura, num(p, "altura"), tolerancia_cercano);
      continue;
    }
    EXPECT_NEAR(l.horizontal.altura, num(p, "altura"), tolerancia_angulo);
    EXPECT_LT(
        separacion(l.horizontal.altura, l.horizontal.azimut, l.horizontal.altura, num(p, "azimut")),
        tolerancia_angulo);
    double en_fecha = separacion(l.de_fecha.declinacion_g, l.de_fecha.ascension_recta_h * 15,
                                 num(p, "dec_fecha"), num(p, "ra_fecha"));
    EXPECT_LT(en_fecha, tolerancia_angulo);
    EXPECT_NEAR(l.d.luna_distancia, num(p, "luna_distancia"), tolerancia_angulo);
    peor_altura = std::max(peor_altura, std::fabs(l.horizontal.altura - num(p, "altura")));
    peor_fecha = std::max(peor_fecha, en_fecha);
    if (p.at("lejos") == "1") {
      EXPECT_EQ(l.d.en_constelacion->abreviatura, p.at("constelacion"));
      ++constelaciones;
    }
    ++comparadas;
  }
  EXPECT_GE(comparadas, 60);
  EXPECT_GE(constelaciones, 50);
  RecordProperty("peor_altura_minutos", std::to_string(peor_altura * 60));
  RecordProperty("peor_fecha_minutos", std::to_string(peor_fecha * 60));
  RecordProperty("peor_luna_minutos", std::to_string(peor_luna * 60));
  RecordProperty("peor_movimiento_relativo", std::to_string(peor_mov));
}

TEST(ReferenciaNoche, LunaLlenaYNueva) {
  // The fixture's nights: near full Moon (2027 January 22) and new Moon
  // (2027 March 8), by PyEphem's lit fraction.
  std::map<std::string, double> mayor;
  for (const fila& p : leer_csv("noche_lineas.csv"))
    mayor[p.at("caso")] = std::max(mayor[p.at("caso")], num(p, "luna_iluminada"));
  EXPECT_GT(mayor["luna_llena_40"], 0.98);
  EXPECT_LT(mayor["luna_nueva_m33"], 0.02);
}

TEST(ReferenciaNoche, SalidaTransitoYPuestaComoLosDePyEphem) {
  std::map<std::string, caso> todos = casos();
  const std::map<std::string, clase_de_paso> clases = {
      {"normal", clase_de_paso::sale_y_se_pone},
      {"circumpolar", clase_de_paso::siempre_arriba},
      {"nunca", clase_de_paso::nunca_sale}};
  int comparados = 0;
  for (const fila& p : leer_csv("noche_pasos.csv")) {
    const caso& c = todos.at(p.at("caso"));
    SCOPED_TRACE(p.at("caso"));
    // As the windows take it: the day's place from three nodes (the chain
    // itself for the near comet).
    double mediodia = mediodia_local(c.noche_0h, c.lugar);
    const lugar_del_dia dia = preparar_lugar_del_dia(c.cometa, c.referencia, mediodia);
    EXPECT_EQ(dia.directo, c.cercano);
    paso_diario d = paso_del_dia([&](double t) { return dia.en(t); }, c.referencia, mediodia);
    ASSERT_EQ(d.clase, clases.at(p.at("clase")));
    double tolerancia = c.cercano ? tolerancia_paso_cercano : tolerancia_paso;
    EXPECT_NEAR(d.transito, num(p, "transito"), tolerancia);
    if (d.clase != clase_de_paso::sale_y_se_pone) continue;
    EXPECT_NEAR(d.salida, num(p, "salida"), tolerancia);
    EXPECT_NEAR(d.puesta, num(p, "puesta"), tolerancia);
    ++comparados;
  }
  EXPECT_GE(comparados, 5);
}

}  // namespace
