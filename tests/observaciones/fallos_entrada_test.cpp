// Standard input that never ends a line, and a line far longer than any
// record: the commands that read a whole file (observaciones, graficar)
// keep each line to its first 64 KB, so the memory stays bounded and the
// lines after a long one are read as they are.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "comun/apoyo.h"
#include "observaciones/apoyo_observaciones.h"

namespace {

using apoyo::contiene;

// `- < /dev/zero` under a 256 MB address-space limit: the command keeps
// reading (one endless line, cut to its start) until SIGTERM ends it, never
// out of memory. Without the bound it took 5 GB in 4 seconds.
TEST(FallosEntrada, UnaLineaSinFinNoAgotaLaMemoria) {
  if (apoyo::con_sanitizador) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  apoyo::carpeta_temporal carpeta;
  prueba_obs::escribir_catalogo({prueba_obs::hiperbolico}, "4.0");
  for (const char* binario : {OBSERVACIONES_BIN, GRAFICAR_BIN}) {
    SCOPED_TRACE(binario);
    apoyo::proceso_bajo_fallo p;
    p.binario = binario;
    p.argumentos = {"-"};
    p.archivo_entrada = "/dev/zero";
    p.limite_memoria = 256ul << 20;
    p.senal = SIGTERM;
    p.senal_tras_segundos = 2;
    p.colgado_tras_segundos = 10;
    const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
    EXPECT_FALSE(r.colgado);
    EXPECT_EQ(r.estado, 128 + SIGTERM) << r.errores;
    EXPECT_EQ(r.errores, "");
  }
}

// A line of 200,000 bytes before the records: it is said, cut and skipped
// as no record; every record after it is read and fitted.
TEST(FallosEntrada, UnaLineaLargaSeCortaYLasDemasSeLeen) {
  apoyo::carpeta_temporal carpeta;
  prueba_obs::escribir_catalogo({prueba_obs::hiperbolico}, "4.0");
  const std::string registros =
      prueba_obs::observaciones_de(prueba_obs::hiperbolico, 1, {8, 4}, {8.6, 3});
  const apoyo::resultado sin_larga =
      apoyo::ejecutar_proceso(OBSERVACIONES_BIN, {"--csv", "-"}, registros);
  ASSERT_EQ(sin_larga.estado, 0) << sin_larga.errores;
  const apoyo::resultado con_larga = apoyo::ejecutar_proceso(
      OBSERVACIONES_BIN, {"--csv", "-"}, std::string(200000, 'x') + "\n" + registros);
  EXPECT_EQ(con_larga.estado, 0) << con_larga.errores;
  EXPECT_EQ(con_larga.pantalla, sin_larga.pantalla);
  EXPECT_TRUE(contiene(con_larga.errores,
                       "observaciones: aviso: 1 l\u00ednea de '-' pasa de 65536 bytes; se lee "
                       "s\u00f3lo su principio\n"))
      << con_larga.errores;
}

}  // namespace
