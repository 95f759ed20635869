// A comet picked by its name: a designation or a name written whole wins
// over the names that hold it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogo/nombres_cometas.h"

namespace {

TEST(NombresCometas, LaDesignacionEnteraGana) {
  const std::vector<std::string> nombres = {"12P/Pons-Brooks", "2P/Encke", "22P/Kopff",
                                            "322P/SOHO", "C/2024 J3 (ATLAS)", "C/2024 T5 (ATLAS)"};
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

}  // namespace
