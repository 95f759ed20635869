// The single-precision constants: `simple` must give the exact widened value
// that the computation uses (values as the method's tables list them).
#include "astro/constantes.h"

#include <gtest/gtest.h>

#include "astro/orbita.h"

using namespace astro;

namespace {

TEST(Constantes, SimpleDaElValorEnsanchadoExacto) {
  struct caso {
    double decimal, ensanchado;
  };
  const caso casos[] = {
      {30.6001, 30.600099563598633},     {122.1, 122.0999984741211},
      {0.6, 0.6000000238418579},         {1e-8, 9.99999993922529e-09},
      {3.99999, 3.9999899864196777},     {0.0003025, 0.00030250000418163836},
      {0.005775, 0.0057749999687075615}, {0.95, 0.949999988079071},
      {1.0 / 3.0, 0.3333333432674408},   {0.000049577, 4.9577000027056783e-05},
  };
  for (const caso& c : casos) EXPECT_EQ(simple(c.decimal), c.ensanchado) << c.decimal;
  EXPECT_EQ(tiempo_luz_por_ua, 0.0057749999687075615);
}

TEST(Constantes, LasDosPiYLosGrados) {
  EXPECT_EQ(pi_calculo, 3.141592654);
  EXPECT_EQ(pi_completo, 3.141592653589793);
  EXPECT_EQ(grados_por_radian, 180 / 3.141592654);
  EXPECT_EQ(radianes_a_grados(1.0), 180 / 3.141592654);
}

TEST(Constantes, UnaParabolaSeCalculaConEl0Coma999999Simple) {
  EXPECT_EQ(excentricidad_de_calculo(1), 0.99999898672103881836);
  EXPECT_EQ(excentricidad_de_calculo(0.9999999999999999), 0.9999999999999999);
  EXPECT_EQ(excentricidad_de_calculo(1.0000000000000002), 1.0000000000000002);
}

}  // namespace
