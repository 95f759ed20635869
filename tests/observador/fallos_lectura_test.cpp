// visibilidad started while the catalogue is being replaced (the test holds
// the folder's lock as an import in the middle of its replace would) waits
// for the lock before it counts or reads a comet: it lists only the new
// catalogue, none of the comets of the old one.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

TEST(FallosLectura, VisibilidadLeeElCatalogoNuevoEntero) {
  if (!apoyo::se_ven_los_cerrojos()) GTEST_SKIP() << "no /proc/locks to see a process wait";
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(3);
  std::future<apoyo::resultado> visibilidad;  // waited for after the lock is let go
  apoyo::cerrojo_tomado importacion(true);
  visibilidad = std::async(std::launch::async, [] {
    return apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                                   {"--lugar", "40,0", "--desde", "2027-03-15", "--csv"}, "");
  });
  ASSERT_TRUE(apoyo::esperar_en_el_cerrojo()) << "visibilidad read without the lock";
  apoyo::escribir_bytes("nombre.txt", apoyo::lineas_crlf({"Nuevo 1", "Nuevo 2"}));
  importacion.soltar();
  const apoyo::resultado r = visibilidad.get();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(apoyo::contiene(r.pantalla, ",1,Nuevo 1,")) << r.pantalla;
  EXPECT_TRUE(apoyo::contiene(r.pantalla, ",2,Nuevo 2,")) << r.pantalla;
  EXPECT_FALSE(apoyo::contiene(r.pantalla, "Polar")) << r.pantalla;
  EXPECT_FALSE(apoyo::contiene(r.pantalla, ",3,")) << r.pantalla;
}

}  // namespace
