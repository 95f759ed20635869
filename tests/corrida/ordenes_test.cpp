// The interactive program's command line: --help and --version answer and
// end; any other argument is refused in one line, before the program opens
// or writes anything; without arguments the menu starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

using apoyo::contiene;

// GoogleTest builds a new fixture object for each test, so files left by one test cannot upset the
// empty-folder checks of another.
class OrdenesEfemerides : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

TEST_F(OrdenesEfemerides, AyudaYVersion) {
  // Standard input is empty here, so the answer cannot depend on a reply to the menu.
  const auto ayuda = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {"--help"}, "");
  EXPECT_EQ(ayuda.estado, 0);
  for (const char* parte : {"Uso: efemerides", "EFC2000.DAT", "nombre.txt", "Estado de salida"})
    EXPECT_TRUE(contiene(ayuda.pantalla, parte)) << parte;
  EXPECT_LE(std::count(ayuda.pantalla.begin(), ayuda.pantalla.end(), '\n'), 24);
  const auto version = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {"--version"}, "");
  EXPECT_EQ(version.estado, 0);
  EXPECT_EQ(version.pantalla, "efemerides " EFEMERIDES_VERSION "\n");
  // One check after both runs is enough, because they share the folder and a file left by either
  // would show.
  EXPECT_EQ(apoyo::nombres_en_carpeta(), std::set<std::string>{});
}

TEST_F(OrdenesEfemerides, ArgumentosErroneos) {
  struct caso {
    std::vector<std::string> args;
    std::string linea;
  };
  // The message names the argument at fault, which need not be the first: "--help" followed by "4"
  // complains of the "4".
  const std::vector<caso> casos = {
      {{"--otra"}, "efemerides: opci\u00f3n desconocida '--otra' (pruebe 'efemerides --help')\n"},
      {{"-x"}, "efemerides: opci\u00f3n desconocida '-x' (pruebe 'efemerides --help')\n"},
      {{"catalogo"}, "efemerides: sobra el argumento 'catalogo' (pruebe 'efemerides --help')\n"},
      {{"--help", "4"}, "efemerides: sobra el argumento '4' (pruebe 'efemerides --help')\n"},
      {{"--version", "--help"}, "efemerides: '--version' va sola (pruebe 'efemerides --help')\n"},
  };
  for (const caso& c : casos) {
    // The "4" is the reply that starts a run from the menu; with it waiting on standard input, the
    // empty screen expected below shows that the menu was not reached.
    const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, c.args, "4\n");
    EXPECT_EQ(r.estado, 2) << c.args[0];
    EXPECT_EQ(r.errores, c.linea);
    EXPECT_EQ(r.pantalla, "");
  }
  EXPECT_EQ(apoyo::nombres_en_carpeta(), std::set<std::string>{});
}

// Without arguments: the menu's three lines, then the run's banner.
TEST_F(OrdenesEfemerides, SinArgumentosElMenu) {
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n");
  EXPECT_TRUE(
      r.pantalla.starts_with("PREPARACION DE BASE DE DATOS -ELEM4.TXT- HOME P. X.VORTAN(1)\n"
                             "ADAPTACION DE -TP.TXT-(2), ADAPTACION -ELEM4.TXT- SOFT. BISQUE (3)\n"
                             "INICIO PROG.(4)? 4\n"))
      << r.pantalla;
  EXPECT_TRUE(contiene(r.pantalla, "VELMARIS 2002"));
}

}  // namespace
