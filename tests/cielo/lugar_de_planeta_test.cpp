// The planets' astrometric places against PyEphem's (the frozen fixture
// referencia/planetas.csv, written by referencia/referencia_planetas.py,
// which says how to regenerate it).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "cielo/astrometrico.h"
#include "cielo/constantes.h"
#include "cielo/esfera.h"
#include "cielo/planetas.h"
#include "comun/referencia.h"

using namespace cielo;

namespace {

constexpr double minuto_de_arco = 1.0 / 60;  // degrees

// Every planet at four dates from 2000 to 2040 within 1' of PyEphem (the
// charts draw them at that; eraPlan94 is good to a few arcseconds, and
// PyEphem's VSOP87 better).
TEST(LugarDePlaneta, DentroDeUnMinutoDePyEphem) {
  const std::map<std::string, int> numeros = {{"Mercurio", 0}, {"Venus", 1},   {"Marte", 3},
                                              {"Jupiter", 4},  {"Saturno", 5}, {"Urano", 6},
                                              {"Neptuno", 7}};
  int filas = 0;
  for (const apoyo::fila_csv& f : apoyo::leer_filas_csv(std::string(EFEMERIDES_FUENTES) +
                                                        "/tests/cielo/referencia/planetas.csv")) {
    SCOPED_TRACE(f.at("fecha") + " " + f.at("planeta"));
    const std::optional<lugar_geocentrico_j2000> l =
        lugar_de_planeta(numeros.at(f.at("planeta")), apoyo::numero_de(f, "jd_tt"));
    ASSERT_TRUE(l.has_value());
    const vector3& d = l->direccion;
    const double ar = en_grados(std::atan2(d.y, d.x)), dec = en_grados(std::asin(d.z));
    EXPECT_LT(separacion_grados(ar, dec, apoyo::numero_de(f, "a_ra"), apoyo::numero_de(f, "a_dec")),
              minuto_de_arco);
    EXPECT_NEAR(std::sqrt(escalar(d, d)), 1, 1e-12);
    ++filas;
  }
  EXPECT_EQ(filas, 28);
}

TEST(LugarDePlaneta, NingunoFueraDeLaTeoria) {
  EXPECT_FALSE(lugar_de_planeta(4, jd_desde_teoria - 1).has_value());
  EXPECT_FALSE(lugar_de_planeta(4, jd_hasta_teoria + 1).has_value());
  EXPECT_TRUE(lugar_de_planeta(4, jd_hasta_teoria).has_value());
}

}  // namespace
