// The night, the windows and the horizon places against PyEphem.
//
// The frozen fixture (referencia/*.csv) is written by
// referencia/referencia_visibilidad.py, which says how to regenerate it.
// PyEphem (libastro) takes UT and applies its own Delta T; its places are
// apparent (aberration up to 20.5", nutation up to 17") with VSOP87 for the
// Earth. The program's places are the run's J2000 place turned to the true
// equinox of date with the annual aberration, from its low-precision Sun
// (about 0.01 degree in the Sun's place, hence 0.01 degree x (1 AU / Delta)
// in a comet's geocentric direction). The budget for a comet beyond 1 AU:
// 0.6' (Sun) + 0.4' (the run's own place, measured in
// tests/astro/referencia_test.cpp) + 0.1' (UT1 taken as UTC) < 2', inside
// the 3' that the command promises (the 1' of noche_referencia_test.cpp is
// what these cases and those show in fact); window ends from 3' of
// altitude at the slowest rate of these cases (0.04 degree a minute) take
// at most 1.5 minutes, inside 2; the Sun's 0.6' + 0.35' gives the night's
// ends within 1 minute where it crosses at 0.05 degree a minute or faster.
// The comet at 0.02 AU ("cercano") misses by up to 0.01 degree x 50 = 0.5
// degree on this budget; it is checked instead for its parallax: the shift
// between its topocentric and geocentric places, which does not depend on
// the Sun's theory.
#include "comun/referencia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "cielo/astros.h"
#include "cielo/constantes.h"
#include "cielo/noche.h"
#include "observador/ventanas.h"

using namespace astro;
using namespace cielo;
using namespace observador;

namespace {

constexpr double minuto = 1.0 / 1440;            // day
constexpr double tolerancia_noche = 1 * minuto;  // the night's ends
constexpr double tolerancia_ventana = 2 * minuto;
constexpr double tolerancia_angulo = 3.0 / 60;  // degrees: 3'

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
  double noche_0h;
};

std::vector<caso> casos() {
  std::vector<caso> v;
  for (const fila& r : leer_csv("casos.csv")) {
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
    v.push_back(c);
  }
  return v;
}

const caso& buscar(const std::vector<caso>& todos, const std::string& nombre) {
  for (const caso& c : todos)
    if (c.datos.at("caso") == nombre) return c;
  throw std::runtime_error("no case " + nombre);
}

noche noche_del_caso(const caso& c) {
  return noche_de(c.noche_0h, c.lugar, num(c.datos, "crepusculo"));
}

bool es_cercano(const caso& c) { return c.datos.at("cometa") == "cercano"; }

TEST(ReferenciaVisibilidad, NochesComoLasDePyEphem) {
  const std::vector<caso> todos = casos();
  ASSERT_EQ(todos.size(), 12u);
  const std::map<std::string, clase_de_noche> clases = {{"normal", clase_de_noche::normal},
                                                        {"sin_noche", clase_de_noche::sin_noche},
                                                        {"polar", clase_de_noche::polar}};
  for (const caso& c : todos) {
    SCOPED_TRACE(c.datos.at("caso"));
    noche n = noche_del_caso(c);
    ASSERT_EQ(n.clase, clases.at(c.datos.at("clase")));
    if (n.clase == clase_de_noche::sin_noche) continue;
    EXPECT_NEAR(n.inicio, num(c.datos, "inicio"), tolerancia_noche);
    EXPECT_NEAR(n.fin, num(c.datos, "fin"), tolerancia_noche);
  }
}

TEST(ReferenciaVisibilidad, VentanasComoLasDePyEphem) {
  const std::vector<caso> todos = casos();
  std::map<std::string, std::vector<fila>> esperadas;
  for (const fila& r : leer_csv("ventanas.csv")) esperadas[r.at("caso")].push_back(r);
  // The fixture holds a circumpolar comet (a window that is the whole
  // night), comets that never rise, two windows in a night and a polar night.
  EXPECT_EQ(esperadas["dos_ventanas_40"].size(), 2u);
  EXPECT_EQ(esperadas["nunca_sale_m60"].size(), 0u);
  for (const caso& c : todos) {
    SCOPED_TRACE(c.datos.at("caso"));
    noche n = noche_del_caso(c);
    if (n.clase == clase_de_noche::sin_noche || es_cercano(c)) continue;
    noche_muestreada m = muestrear_noche(n, c.lugar);
    std::vector<ventana> v =
        ventanas_del_cometa(c.cometa, m, {num(c.datos, "altura_minima"), false});
    const std::vector<fila>& e = esperadas[c.datos.at("caso")];
    ASSERT_EQ(v.size(), e.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
      // An end that is the night's end carries the night's tolerance too.
      EXPECT_NEAR(v[k].inicio, num(e[k], "inicio"), tolerancia_ventana);
      EXPECT_NEAR(v[k].fin, num(e[k], "fin"), tolerancia_ventana);
    }
  }
}

// The angle on the sky between two horizon places, degrees.
double separacion(double alt1, double az1, double alt2, double az2) {
  double a1 = alt1 * radianes_por_grado_completo, a2 = alt2 * radianes_por_grado_completo;
  double c = std::sin(a1) * std::sin(a2) +
             std::cos(a1) * std::cos(a2) * std::cos((az1 - az2) * radianes_por_grado_completo);
  return std::acos(std::min(1.0, c)) * grados_por_radian_completo;
}

TEST(ReferenciaVisibilidad, AlturaYAcimutComoLosDePyEphem) {
  const std::vector<caso> todos = casos();
  int comparados = 0;
  for (const fila& p : leer_csv("puntos.csv")) {
    const caso& c = buscar(todos, p.at("caso"));
    if (es_cercano(c)) continue;
    SCOPED_TRACE(p.at("caso") + " " + p.at("jd_ut"));
    cometa_visto v = cometa_en(c.cometa, instante_en(num(p, "jd_ut"), c.lugar));
    EXPECT_NEAR(v.horizontal.altura, num(p, "altura"), tolerancia_angulo);
    // The azimuth as an angle on the sky (its difference shrinks by the
    // cosine of the altitude).
    double az =
        separacion(v.horizontal.altura, v.horizontal.azimut, v.horizontal.altura, num(p, "azimut"));
    EXPECT_LT(az, tolerancia_angulo);
    ++comparados;
  }
  EXPECT_GE(comparados, 30);
}

TEST(ReferenciaVisibilidad, ParalajeDeUnCometaJuntoALaTierra) {
  // The comet 0.02 AU away: its topocentric place is shifted from the
  // geocentric by up to 7.3'. The program's shift (site vector taken from
  // the comet's vector) must match PyEphem's topocentric less geocentric
  // apparent place within 2" + 2% (the Earth's figure, the distance's error).
  const std::vector<caso> todos = casos();
  const caso& c = buscar(todos, "cercano_40");
  int comparados = 0;
  for (const fila& p : leer_csv("puntos.csv")) {
    if (p.at("caso") != "cercano_40") continue;
    instante_del_cielo i = instante_en(num(p, "jd_ut"), c.lugar);
    cometa_visto v = cometa_en(c.cometa, i);
    ASSERT_LT(v.geocentrica.delta, 0.03);
    vector3 geo = producto(i.precesion_nutacion, vector_geocentrico(v.geocentrica));
    vector3 topo = geo - i.observador;
    auto ar = [](const vector3& x) { return std::atan2(x.y, x.x) * grados_por_radian_completo; };
    auto dec = [](const vector3& x) {
      return std::atan2(x.z, std::hypot(x.x, x.y)) * grados_por_radian_completo;
    };
    double d_ar =
        std::remainder(ar(topo) - ar(geo), 360) * std::cos(dec(geo) * radianes_por_grado_completo);
    double d_dec = dec(topo) - dec(geo);
    double e_ar = std::remainder(num(p, "ra") - num(p, "g_ra"), 360) *
                  std::cos(num(p, "g_dec") * radianes_por_grado_completo);
    double e_dec = num(p, "dec") - num(p, "g_dec");
    double desplazamiento = std::hypot(e_ar, e_dec);
    EXPECT_GT(desplazamiento, 3.0 / 60) << "the fixture should show a parallax above 3'";
    EXPECT_NEAR(d_ar, e_ar, 2.0 / 3600 + 0.02 * desplazamiento);
    EXPECT_NEAR(d_dec, e_dec, 2.0 / 3600 + 0.02 * desplazamiento);
    ++comparados;
  }
  EXPECT_GE(comparados, 3);
}

}  // namespace
