// The run's CSV: its columns as the manual page lists them.
#include "graficos/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "sesion/tabla_csv.h"

using namespace graficos;

namespace {

TEST(ColumnasCsvCorrida, SonLasDelManualEnSuOrden) {
  const std::vector<std::string> tabla = sesion::nombres_de_columnas(columnas_csv_corrida());
  const std::string pagina =
      apoyo::leer_bytes(std::string(EFEMERIDES_FUENTES) + "/man/graficar.1.in");
  EXPECT_EQ(
      apoyo::nombres_en_negrita(pagina, "es la salida est\u00e1ndar). Las columnas:", tabla.back()),
      tabla);
}

}  // namespace
