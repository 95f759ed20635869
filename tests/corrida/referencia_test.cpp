// The log lines of whole runs against the independent reference places of
// tests/referencia/referencia.csv (PyEphem; made by referencia.py there).
#include "comun/referencia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "apoyo_corrida.h"
#include "astro/calendario.h"
#include "astro/sol.h"
#include "sesion/numeros.h"

namespace {

using namespace apoyo_corrida;
using namespace sesion;
using namespace astro;

constexpr double grados_por_radian = 180 / std::numbers::pi;

// How far a listed line may lie from the reference. The place itself: as the
// geocentric-place reference test argues, the Earth's place of the solar
// theory is good to 3e-4 AU, which moves the comet's direction by that over
// Delta (radians), and the other small terms stay under a floor of 0.003
// degree; r is good to 1e-5 AU. The table then cuts each value down to its
// last decimal: 0.0001 packed hour (0.01 minute of time, 0.0025 degree) in
// right ascension, 0.001 packed degree (0.1 arcminute) in declination, 0.001
// AU in the distances, 0.1 degree in the elongation.
constexpr double error_tierra = 3e-4;        // AU
constexpr double suelo_angular = 0.003;      // degrees
constexpr double tolerancia_r = 1e-5;        // AU
constexpr double corte_ar = 0.01 / 60 * 15;  // degrees of right ascension
constexpr double corte_dec = 0.1 / 60;       // degrees
constexpr double corte_distancia = 0.001;    // AU

using fila = apoyo::fila_referencia;

std::string como_en_archivo(double v, precision p) { return numero_a_texto(v, p) + " "; }

std::string como_respuesta(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// A packed G.MM value (the program's single-precision 0.6) in decimal units.
double desempaquetar(double gm) {
  double m = std::fabs(gm), g = std::floor(m);
  double d = g + (m - g) / double(0.6f);
  return gm < 0 ? -d : d;
}

// The elongation (degrees) that the reference distances give with the
// program's Earth-Sun distance.
double elongacion_de_referencia(const fila& f) {
  double R = coordenadas_del_sol(f.jd).radio_vector;
  return std::acos((R * R + f.delta * f.delta - f.r * f.r) / (2 * R * f.delta)) * grados_por_radian;
}

TEST(Referencia, LineasDelRegistroFrenteAPyephem) {
  const std::vector<fila> filas = apoyo::leer_referencia();
  ASSERT_GE(filas.size(), 20u);
  int listadas = 0;
  for (const fila& f : filas) {
    SCOPED_TRACE(f.nombre + " JD " + como_respuesta(f.jd));
    apoyo::carpeta_temporal carpeta;
    cometa c;
    c.nombre = f.nombre;
    c.peri = como_en_archivo(f.peri, precision::doble);
    c.nodo = como_en_archivo(f.nodo, precision::doble);
    c.inclina = como_en_archivo(f.inclina, precision::simple);
    c.campo_e = como_en_archivo(f.e, precision::doble);
    c.campo_q = como_en_archivo(f.q, precision::doble);
    c.magnitud = " 0 ";
    c.año = como_en_archivo(f.año, precision::doble);
    c.mes = como_en_archivo(f.mes, precision::doble);
    c.dia = como_en_archivo(f.dia, precision::doble);
    escribir_catalogo({c});
    fecha_calendario inicio = juliana_a_fecha(f.jd);
    respuestas r;
    r.numero_efemerides = "1";
    r.año = como_respuesta(inicio.año);
    r.mes = como_respuesta(inicio.mes);
    r.dia = como_respuesta(inicio.dia);
    auto corrida = correr(r);
    ASSERT_EQ(corrida.estado, 0);

    // log: run header (2), comet step and header block (5), then the name
    // line, a blank line and the table line when the date is listed
    double elongacion = elongacion_de_referencia(f);
    if (corrida.registro.size() == 8) {
      EXPECT_LT(elongacion, 15.5);  // degrees: only the elongation can fail here
      continue;
    }
    ASSERT_EQ(corrida.registro.size(), 11u);
    EXPECT_GT(elongacion, 14.5);
    ++listadas;
    const std::string& l = corrida.registro[9];
    ASSERT_EQ(l.size(), 58u) << l;
    double ar = desempaquetar(std::stod(l.substr(10, 7))) * 15;
    double dec = desempaquetar(std::stod(l.substr(18, 7)));
    double delta = std::stod(l.substr(26, 7));
    double radio = std::stod(l.substr(34, 7));
    double elong = std::stod(l.substr(42, 5));
    double mag = std::stod(l.substr(54, 4));

    double cos_dec = std::cos(f.dec / grados_por_radian);
    double angulo = suelo_angular + error_tierra / f.delta * grados_por_radian;
    EXPECT_LE(std::fabs(std::remainder(ar - f.ar, 360.0)) * cos_dec, angulo + corte_ar * cos_dec);
    EXPECT_LE(std::fabs(dec - f.dec), angulo + corte_dec);
    EXPECT_LE(std::fabs(delta - f.delta), error_tierra + tolerancia_r + corte_distancia);
    EXPECT_LE(std::fabs(radio - f.r), tolerancia_r + corte_distancia);
    // the elongation through the reference distances: 0.1 degree cut, plus
    // what 3e-4 AU in Delta does to it (under 0.05 degree here)
    EXPECT_NEAR(elong, elongacion, 0.1 + 0.05);
    // H = 0: 5 log10 Delta + 10 log10 r, rounded to 0.1; 3e-4 AU of Delta is
    // at most 0.002 magnitude for these distances
    EXPECT_NEAR(mag, 5 * std::log10(f.delta) + 10 * std::log10(f.r), 0.05 + 0.01);
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "%.4f", inicio.año + inicio.mes / 100 + inicio.dia / 10000);
    EXPECT_EQ(l.substr(0, 9), fecha);
  }
  EXPECT_GE(listadas, 15);
}

}  // namespace
