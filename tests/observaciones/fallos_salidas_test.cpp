// An output named over a file the command reads, as a careless user would
// name it: the command's own input, a file of the catalogue, each through a
// link or a second name too. Each command refuses before it writes, and
// every file stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "observaciones/apoyo_observaciones.h"

namespace {

using apoyo::contiene;

TEST(FallosSalidas, UnaSalidaSobreLoQueLaOrdenLeeSeRechazaSinEscribir) {
  apoyo::carpeta_temporal carpeta;
  prueba_obs::escribir_catalogo({prueba_obs::hiperbolico}, "4.0");
  apoyo::escribir_bytes("obs.icq",
                        prueba_obs::observaciones_de(prueba_obs::hiperbolico, 1, {8, 4}, {8.6, 3}));
  ASSERT_EQ(symlink("obs.icq", "enlace.csv"), 0);
  ASSERT_EQ(link("obs.icq", "segundo.csv"), 0);
  ASSERT_EQ(symlink("nombre.txt", "enlace.html"), 0);
  const struct {
    const char* binario;
    std::vector<std::string> argumentos;
    const char* leido;  // the file named as the output
  } casos[] = {
      {OBSERVACIONES_BIN, {"--residuos", "obs.icq", "obs.icq"}, "obs.icq"},
      {OBSERVACIONES_BIN, {"--residuos", "./enlace.csv", "obs.icq"}, "obs.icq"},
      {OBSERVACIONES_BIN, {"--residuos", "segundo.csv", "obs.icq"}, "obs.icq"},
      {OBSERVACIONES_BIN, {"--residuos", "pendiente.txt", "obs.icq"}, "pendiente.txt"},
      {GRAFICAR_BIN, {"--observaciones", "obs.icq", "--csv", "obs.icq"}, "obs.icq"},
      {GRAFICAR_BIN, {"--observaciones", "obs.icq", "--salida", "segundo.csv"}, "obs.icq"},
      {GRAFICAR_BIN, {"--csv", "dia.txt"}, "dia.txt"},
      {VISIBILIDAD_BIN, {"--lugar", "40,-3", "--pagina", "nombre.txt"}, "nombre.txt"},
      {VISIBILIDAD_BIN, {"--lugar", "40,-3", "--pagina", "enlace.html"}, "nombre.txt"},
      {VISIBILIDAD_BIN,
       {"--lugar", "40,-3", "--cometa", "1", "--hora", "22:00", "--carta", "magnitud.txt"},
       "magnitud.txt"},
      {VISIBILIDAD_BIN,
       {"--lugar", "40,-3", "--cometa", "1", "--hora", "22:00", "--horizonte", "a\u00f1o.txt"},
       "a\u00f1o.txt"},
  };
  const std::string observaciones = apoyo::leer_bytes("obs.icq");
  const std::vector<std::string> catalogo = apoyo::bytes_del_catalogo();
  const std::string pendientes = apoyo::leer_bytes("pendiente.txt");
  const std::set<std::string> nombres = apoyo::nombres_en_carpeta();
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.binario) + " " + c.argumentos[c.argumentos.size() - 2] + " " +
                 c.argumentos.back());
    apoyo::resultado r = apoyo::ejecutar_proceso(c.binario, c.argumentos, "");
    EXPECT_EQ(r.estado, 2) << r.errores;
    EXPECT_TRUE(
        contiene(r.errores, std::string("es el archivo '") + c.leido + "', que la orden lee"))
        << r.errores;
    EXPECT_EQ(r.pantalla, "");
    EXPECT_EQ(apoyo::leer_bytes("obs.icq"), observaciones);
    EXPECT_EQ(apoyo::bytes_del_catalogo(), catalogo);
    EXPECT_EQ(apoyo::leer_bytes("pendiente.txt"), pendientes);
    EXPECT_EQ(apoyo::nombres_en_carpeta(), nombres);
  }
}

}  // namespace
