// The constellation table and the boundary search against PyEphem.
//
// referencia/constelaciones.csv is written by referencia/constelaciones.py
// (which says how to regenerate it): places at least 2 arcminutes from any
// boundary in PyEphem's own table and precession, where both must agree.
#include "astro/constelaciones.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace astro;

namespace {

TEST(TablaConstelaciones, OchentaYOchoAbreviaturasDistintasCadaUnaConSusNombres) {
  std::set<std::string_view> vistas;
  for (const constelacion& c : constelaciones) {
    EXPECT_EQ(c.abreviatura.size(), 3u) << c.latin;
    EXPECT_FALSE(c.latin.empty());
    EXPECT_FALSE(c.espanol.empty());
    vistas.insert(c.abreviatura);
    EXPECT_EQ(constelacion_por_abreviatura(c.abreviatura), &c);
  }
  EXPECT_EQ(vistas.size(), numero_constelaciones);
  EXPECT_EQ(constelacion_por_abreviatura("uma"), nullptr);
  EXPECT_EQ(constelacion_por_abreviatura("UMa")->espanol, "Osa Mayor");
  EXPECT_EQ(constelacion_por_abreviatura("Sco")->latin, "Scorpius");
}

TEST(ConstelacionDe, ComoPyEphemLejosDeLosLimites) {
  std::ifstream f(std::string(EFEMERIDES_FUENTES) + "/tests/astro/referencia/constelaciones.csv");
  std::string linea;
  while (std::getline(f, linea) && linea.rfind('#', 0) == 0) {
  }
  ASSERT_EQ(linea, "ar_h,dec_g,abreviatura");
  int casos = 0;
  std::set<std::string> vistas;
  while (std::getline(f, linea)) {
    std::stringstream s(linea);
    std::string ar, dec, abreviatura;
    std::getline(s, ar, ',');
    std::getline(s, dec, ',');
    std::getline(s, abreviatura);
    EXPECT_EQ(constelacion_de(std::stod(ar), std::stod(dec)).abreviatura, abreviatura)
        << "AR " << ar << " h, Dec " << dec << " grados";
    vistas.insert(abreviatura);
    ++casos;
  }
  EXPECT_GT(casos, 300);
  EXPECT_GT(vistas.size(), 80u);  // the fixture reaches nearly every constellation
}

TEST(ConstelacionDe, AscensionRectaFueraDeRangoSeReduce) {
  // Betelgeuse, 5h55m10s +7 24.4' (J2000), given one turn off each way.
  EXPECT_EQ(constelacion_de(5.9194, 7.407).abreviatura, "Ori");
  EXPECT_EQ(constelacion_de(5.9194 + 24, 7.407).abreviatura, "Ori");
  EXPECT_EQ(constelacion_de(5.9194 - 24, 7.407).abreviatura, "Ori");
}

}  // namespace
