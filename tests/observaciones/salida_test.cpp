// The CSVs of observaciones: their columns as the manual page lists them.
#include "observaciones/salida.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "sesion/tabla_csv.h"

using namespace observaciones;

namespace {

TEST(ColumnasCsv, SonLasDelManualEnSuOrden) {
  const std::string pagina =
      apoyo::leer_bytes(std::string(EFEMERIDES_FUENTES) + "/man/observaciones.1.in");
  const std::vector<std::string> ajustes = sesion::nombres_de_columnas(columnas_csv());
  EXPECT_EQ(apoyo::nombres_en_negrita(pagina, "El CSV tiene", ajustes.back()), ajustes);
  const std::vector<std::string> residuos = sesion::nombres_de_columnas(columnas_residuos());
  EXPECT_EQ(apoyo::nombres_en_negrita(pagina, "cada registro de los", residuos.back()), residuos);
}

}  // namespace
