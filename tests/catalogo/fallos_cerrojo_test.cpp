// One catalogue, wholly one of theirs, for readers and writers of one
// folder: the test holds the folder's lock as an import in the middle of its
// replace would, changes the catalogue under it, and lets go. A run that
// started meanwhile reads the new catalogue, menu option 2 splits the new
// tp.txt, and an import waits for a reader holding the lock shared.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "catalogo/campos.h"
#include "comun/apoyo.h"
#include "sesion/archivos.h"

using namespace sesion;
using namespace catalogo;

namespace {

namespace fs = std::filesystem;
using apoyo::contiene;
using apoyo::escribir;
using apoyo::leer;

class FallosCerrojo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!apoyo::se_ven_los_cerrojos()) GTEST_SKIP() << "no /proc/locks to see a process wait";
    for (std::string_view n : apoyo::nombres_del_catalogo())
      fs::copy_file(fs::path(EFEMERIDES_FUENTES) / "ejemplo" / nombre_en_disco(n),
                    nombre_en_disco(n));
  }
  apoyo::carpeta_temporal carpeta;
};

// `binario` with `argumentos` and `entrada` started on its own thread.
std::future<apoyo::resultado> lanzar(const std::string& binario,
                                     const std::vector<std::string>& argumentos,
                                     const std::string& entrada) {
  return std::async(std::launch::async, [=] { return apoyo::ejecutar_proceso(binario, argumentos, entrada); });
}

std::string catorce(const std::string& linea) {
  return apoyo::lineas_crlf(std::vector<std::string>(14, linea));
}

// A run started while the catalogue is being replaced waits for the lock
// before it reads a field file: every comet of its log has the new name.
TEST_F(FallosCerrojo, UnaCorridaLeeElCatalogoNuevoEntero) {
  std::future<apoyo::resultado> corrida;  // waited for after the lock is let go
  apoyo::cerrojo_tomado importacion(true);
  corrida = lanzar(EFEMERIDES_BIN, {}, "4\n\n99\n14\n1\n1\n1\n2027\n1\n1\n");
  ASSERT_TRUE(apoyo::esperar_en_el_cerrojo()) << "the run read without the lock";
  escribir(archivo_nombre, catorce("Nuevo"));
  importacion.soltar();
  const apoyo::resultado r = corrida.get();
  EXPECT_EQ(r.estado, 0) << r.errores;
  const std::string registro = leer("EFC2000.DAT");
  std::size_t nuevos = 0;
  const std::string titulo = "DEL COMETA Nuevo ";
  for (std::size_t p = registro.find(titulo); p != std::string::npos; p = registro.find(titulo, p + 1))
    ++nuevos;
  EXPECT_EQ(nuevos, 14u) << registro;
}

// Menu option 2 started during an import reads tp.txt under the lock: the
// date files it writes are those of the tp.txt the import left.
TEST_F(FallosCerrojo, LaOpcion2PartePorFechasElTpNuevo) {
  std::future<apoyo::resultado> opcion2;
  apoyo::cerrojo_tomado importacion(true);
  opcion2 = lanzar(EFEMERIDES_BIN, {}, "2\n\n99\n0\n0\n10\n1\n2002\n3\n1\n");
  ASSERT_TRUE(apoyo::esperar_en_el_cerrojo()) << "option 2 read tp.txt without the lock";
  escribir(archivo_tp, catorce("2031 4 9.25"));
  importacion.soltar();
  const apoyo::resultado r = opcion2.get();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(leer(archivo_año), catorce(" 2031 "));
  EXPECT_EQ(leer(archivo_mes), catorce(" 4 "));
  EXPECT_EQ(leer(archivo_dia), catorce(" 9.25 "));
}

// An import waits while a reader holds the lock shared: nothing is
// replaced until the reader lets go, then the import ends well.
TEST_F(FallosCerrojo, UnaImportacionEsperaAlLector) {
  escribir("lista.txt",
           "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  "
           "20260103  11.5  6.0  2P/Encke                                                 "
           "MPEC 2025-XC7\n");
  const std::vector<std::string> antes = apoyo::bytes_del_catalogo();
  std::future<apoyo::resultado> importacion;
  apoyo::cerrojo_tomado lector(false);
  importacion = lanzar(IMPORTAR_MPC_BIN, {"lista.txt"}, "");
  ASSERT_TRUE(apoyo::esperar_en_el_cerrojo()) << "the import did not wait for the reader";
  EXPECT_EQ(apoyo::bytes_del_catalogo(), antes);
  lector.soltar();
  const apoyo::resultado r = importacion.get();
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(contiene(leer(archivo_nombre), "2P/Encke")) << leer(archivo_nombre);
}

}  // namespace
