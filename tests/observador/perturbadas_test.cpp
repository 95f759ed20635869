// visibilidad's places from orbits carried under the planets: the MPC's list
// of 2024 January 4 carried to the nights of September 2024 against the list
// of 2024 September 7, both through the same chain of visibilidad.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

// clang-format off
// 246P, which passed near Jupiter between the two lists, and a hyperbola.
const std::string enero =
    "0246P         2021 03  2.1804  2.892702  0.288132  180.9473   75.8211   16.6294  20240104  10.5  4.0  246P/NEAT                                                MPEC 2023-UR6\n"
    "    CK17K050  2020 03 26.9602  7.685141  1.004074  172.0401  102.4284   82.2666  20240104   5.0  4.0  C/2017 K5 (PANSTARRS)                                    MPEC 2021-P47\n";
const std::string septiembre =
    "0246P         2021 01 27.5824  3.112096  0.255234  185.0999   74.2554   17.7132  20240907  10.5  4.0  246P/NEAT                                                MPEC 2024-L77\n"
    "    CK17K050  2020 03 26.3662  7.682538  1.003579  172.0012  102.4452   82.2747  20240907   5.0  4.0  C/2017 K5 (PANSTARRS)                                    MPEC 2021-P47\n";
// clang-format on

struct lugar {
  double ar_h, dec_g;
};

// The comet's places through the whole day, every three hours, from the
// catalogue of `lista`.
std::vector<lugar> efemeride(const std::string& lista, int cometa,
                             const std::vector<std::string>& mas, std::string& errores) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir("lista.txt", lista);
  EXPECT_EQ(apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"lista.txt"}, "").estado, 0);
  std::vector<std::string> args{
      "--lugar", "40.4N,3.7W", "--desde", "2024-09-07", "--cometa", std::to_string(cometa),
      "--paso",  "180",        "--todo",  "--csv"};
  args.insert(args.end(), mas.begin(), mas.end());
  const apoyo::resultado r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, args, "");
  EXPECT_EQ(r.estado, 0) << r.errores;
  errores = r.errores;
  std::vector<lugar> l;
  std::istringstream s(r.pantalla);
  std::string linea;
  std::getline(s, linea);  // header
  while (std::getline(s, linea)) {
    std::istringstream c(linea);
    std::string campo;
    std::vector<std::string> campos;
    while (std::getline(c, campo, ',')) campos.push_back(campo);
    l.push_back({std::stod(campos.at(3)), std::stod(campos.at(4))});
  }
  return l;
}

double segundos(const lugar& a, const lugar& b) {
  const double d = (a.ar_h - b.ar_h) * 15 * std::cos(a.dec_g * M_PI / 180);
  return std::hypot(d, a.dec_g - b.dec_g) * 3600;
}

// The January orbits carried to the night give the September list's places
// within 3" (the lists' 0.36" rounding, the CSV's 0.5", the MPC's re-fit);
// two-body misses 246P by some 16'.
TEST(PerturbadasVisibilidad, LaListaDeEneroLlevadaASeptiembre) {
  for (int cometa : {1, 2}) {
    SCOPED_TRACE(cometa);
    std::string e_enero, e_sept, e_dos;
    const std::vector<lugar> llevadas = efemeride(enero, cometa, {}, e_enero);
    const std::vector<lugar> referencia = efemeride(septiembre, cometa, {}, e_sept);
    const std::vector<lugar> dos = efemeride(enero, cometa, {"--dos-cuerpos"}, e_dos);
    ASSERT_EQ(llevadas.size(), 8u);
    ASSERT_EQ(referencia.size(), 8u);
    for (std::size_t k = 0; k < llevadas.size(); ++k)
      EXPECT_LT(segundos(llevadas[k], referencia[k]), 3) << k;
    if (cometa == 1) {
      EXPECT_GT(segundos(dos[0], referencia[0]), 600);
    }
    EXPECT_TRUE(apoyo::contiene(e_enero, "visibilidad: Posiciones: bajo los planetas")) << e_enero;
    EXPECT_TRUE(apoyo::contiene(e_dos, "visibilidad: Posiciones: de dos cuerpos")) << e_dos;
  }
}

}  // namespace
