// A comet picked by its name: a designation or a name written whole wins
// over the names that hold it; capital and small letters alike, the
// accented ones too, as every command picks one.
#include "catalogo/nombres_cometas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace catalogo;

namespace {

TEST(NombresCometas, LaDesignacionEnteraGana) {
  const std::vector<std::string> nombres = {"12P/Pons-Brooks",   "2P/Encke",
                                            "22P/Kopff",         "322P/SOHO",
                                            "C/2024 J3 (ATLAS)", "C/2024 T5 (ATLAS)"};
  const std::vector<int> numeros = {1, 2, 3, 4, 5, 6};
  struct caso {
    std::string buscado;
    std::optional<std::size_t> elegido;
  } casos[] = {{"2P", 1},        {"2p", 1},   {"encke", 1},  {"2P/Encke", 1}, {"22P", 2},
               {"C/2024 J3", 4}, {"kopf", 2}, {"atlas", {}}, {"P/", {}},      {"C/2024", {}}};
  for (const caso& c : casos) {
    std::string error;
    EXPECT_EQ(catalogo::elegir_cometa(c.buscado, numeros, nombres, error), c.elegido)
        << c.buscado << ": " << error;
  }
}

TEST(NombresCometas, PorUnTrozoDelNombreSinMayusculasNiAcentosDistintos) {
  const std::vector<int> numeros{1, 2, 3, 4};
  const std::vector<std::string> nombres{" C/2025 A1 (Mu\u00f1oz) ", "1P/Halley",
                                         "C/2024 Q2 (\u010capek-\u0160olc)", "C/2024 R9 (Munoz)"};
  const struct {
    const char* buscado;
    std::optional<std::size_t> elegido;
  } casos[] = {
      {"MU\u00d1OZ", 0}, {"mu\u00f1oz", 0},           {"Mu\u00d1oZ", 0}, {"munoz", 3},
      {"\u010dapek", 2}, {"\u010cAPEK-\u0160OLC", 2}, {"HALLEY", 1},     {"3", 2},
  };
  for (const auto& c : casos) {
    std::string error;
    EXPECT_EQ(elegir_cometa(c.buscado, numeros, nombres, error), c.elegido) << c.buscado;
    EXPECT_EQ(error, "") << c.buscado;
  }
  // Without "Munoz" in the catalogue, the plain letters find the accented name.
  std::string error;
  EXPECT_EQ(elegir_cometa("munoz", {1, 2}, {" C/2025 A1 (Mu\u00f1oz) ", "1P/Halley"}, error), 0u);
  EXPECT_EQ(
      elegir_cometa("capek-solc", {1, 3}, {"1P/Halley", "C/2024 Q2 (\u010capek-\u0160olc)"}, error),
      1u);
  EXPECT_EQ(elegir_cometa("MU\u00d1OS", numeros, nombres, error), std::nullopt);
  EXPECT_EQ(error, "ning\u00fan cometa del cat\u00e1logo se llama 'MU\u00d1OS'");
}

}  // namespace
