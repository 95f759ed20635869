// The CSVs of observaciones: their columns as the manual page lists them.
#include "observaciones/salida.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/apoyo.h"

using namespace observaciones;

namespace {

template <class Fila>
std::vector<std::string> nombres(const std::vector<sesion::columna_csv<Fila>>& columnas) {
  std::vector<std::string> n;
  for (const auto& c : columnas) n.emplace_back(c.nombre);
  return n;
}

TEST(ColumnasCsv, SonLasDelManualEnSuOrden) {
  const std::string pagina =
      apoyo::leer_bytes(std::string(EFEMERIDES_FUENTES) + "/man/observaciones.1.in");
  const std::vector<std::string> ajustes = nombres(columnas_csv());
  EXPECT_EQ(apoyo::nombres_en_negrita(pagina, "El CSV tiene", ajustes.back()), ajustes);
  const std::vector<std::string> residuos = nombres(columnas_residuos());
  EXPECT_EQ(apoyo::nombres_en_negrita(pagina, "cada registro de los", residuos.back()), residuos);
}

}  // namespace
