// The rules every command line follows, run against the five commands as
// processes: one table of lines, the standard output on a full disk, and
// "-" for the standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"

namespace {

namespace fs = std::filesystem;
using apoyo::contiene;

struct orden_probada {
  std::string nombre, binario;
  std::vector<std::string> dos_veces;    // a single-valued option given twice
  std::vector<std::string> numero_malo;  // ends with a number option given "8,5"
};

const std::vector<orden_probada>& ordenes() {
  static const std::vector<orden_probada> o = {
      {"efemerides", EFEMERIDES_BIN, {}, {}},
      {"importar_mpc", IMPORTAR_MPC_BIN, {"--h-max", "1", "--h-max=2"}, {"--h-max", "8,5"}},
      {"visibilidad",
       VISIBILIDAD_BIN,
       {"--lugar=40,0", "--noches", "1", "--noches=2"},
       {"--lugar=40,0", "--limite-magnitud", "8,5"}},
      {"graficar", GRAFICAR_BIN, {"--corrida", "1", "--corrida=1"}, {"--limite-magnitud", "8,5"}},
      {"observaciones", OBSERVACIONES_BIN, {"--tramo", "antes", "--tramo=todo", "a"}, {}},
  };
  return o;
}

// The status of `linea` run by the shell in the current folder.
int estado_de(const std::string& linea) {
  const int s = std::system(linea.c_str());
  return WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
}

class OrdenesComunes : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

TEST_F(OrdenesComunes, LaMismaLineaSeLeeIgualEnTodas) {
  struct caso {
    std::vector<std::string> args;
    int estado;
    std::string en_salida, en_errores;  // a part of each ("" : that stream is empty)
  };
  for (const orden_probada& o : ordenes()) {
    const std::string pista = " (pruebe '" + o.nombre + " --help')\n";
    std::vector<caso> casos = {
        {{"-h"}, 0, "Uso: " + o.nombre, ""},
        {{"--help"}, 0, "Uso: " + o.nombre, ""},
        {{"--version"}, 0, o.nombre + " " EFEMERIDES_VERSION "\n", ""},
        {{"--version=1"}, 2, "", o.nombre + ": --version no lleva valor" + pista},
        {{"--otra"}, 2, "", o.nombre + ": opci\u00f3n desconocida '--otra'" + pista},
        {{"--help", "--version"}, 2, "", o.nombre + ": '--help' va sola" + pista},
    };
    if (!o.dos_veces.empty()) casos.push_back({o.dos_veces, 2, "", "dada dos veces" + pista});
    // One wording of a refused number, naming the option, in every command.
    if (!o.numero_malo.empty())
      casos.push_back(
          {o.numero_malo, 2, "",
           o.nombre + ": " + o.numero_malo.end()[-2] + ": '8,5' no es un n\u00famero" + pista});
    for (const caso& c : casos) {
      const apoyo::resultado r = apoyo::ejecutar_proceso(o.binario, c.args, "");
      EXPECT_EQ(r.estado, c.estado) << o.nombre << " " << c.args[0];
      if (c.en_salida.empty())
        EXPECT_EQ(r.pantalla, "") << o.nombre << " " << c.args[0];
      else
        EXPECT_TRUE(contiene(r.pantalla, c.en_salida)) << o.nombre << " " << r.pantalla;
      if (c.en_errores.empty())
        EXPECT_EQ(r.errores, "") << o.nombre << " " << c.args[0];
      else
        EXPECT_TRUE(contiene(r.errores, c.en_errores)) << o.nombre << " " << r.errores;
    }
  }
}

// After "--" every word is an argument, even "--help": importar_mpc and
// graficar and observaciones look for a file of that name, the others take
// no argument.
TEST_F(OrdenesComunes, DobleGuionTerminaLasOpciones) {
  const struct {
    std::string binario;
    int estado;
    std::string error;
  } casos[] = {
      {EFEMERIDES_BIN, 2, "sobra el argumento '--help'"},
      {IMPORTAR_MPC_BIN, 3, "no se puede leer la lista '--help'"},
      {VISIBILIDAD_BIN, 2, "sobra el argumento '--help'"},
      {GRAFICAR_BIN, 1, "no existe el registro '--help'"},
      {OBSERVACIONES_BIN, 3, "no se puede leer el archivo de observaciones '--help'"},
  };
  for (const auto& c : casos) {
    const apoyo::resultado r = apoyo::ejecutar_proceso(c.binario, {"--", "--help"}, "");
    EXPECT_EQ(r.estado, c.estado) << c.binario << r.errores;
    EXPECT_TRUE(contiene(r.errores, c.error)) << r.errores;
  }
}

// A sample run's log, and a copy of the sample catalogue, in the current folder.
void corrida_del_ejemplo() {
  apoyo::copiar_ejemplo();
  const apoyo::resultado r =
      apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n15\n14\n3\n30\n1\n2027\n1\n1\n");
  ASSERT_EQ(r.estado, 0) << r.errores;
}

// Every command whose standard output fails (a full disk) ends with one
// message that gives the reason, and status 3: the help, the version and the
// data alike.
TEST_F(OrdenesComunes, SalidaEstandarLlenaSale3) {
  corrida_del_ejemplo();
  const std::string lista = std::string(EFEMERIDES_FUENTES) + "/datos/CometEls.txt";
  std::vector<std::string> lineas;
  for (const orden_probada& o : ordenes()) {
    lineas.push_back(o.binario + " --help");
    lineas.push_back(o.binario + " --version");
  }
  lineas.push_back(std::string(IMPORTAR_MPC_BIN) + " --designacion 2P --elem4 1 " + lista);
  lineas.push_back(std::string(VISIBILIDAD_BIN) + " --lugar 40,-3 --desde 2027-01-15");
  lineas.push_back(std::string(GRAFICAR_BIN) + " --lista");
  lineas.push_back(std::string(GRAFICAR_BIN) + " --csv -");
  apoyo::escribir_bytes("obs.icq", std::string(80, ' ') + "\n");
  for (int k = 0; k < 6; ++k)  // C/2025 V2 (Rankin) from the sample, six nights
    apoyo::escribir_bytes("obs.icq", apoyo::leer_bytes("obs.icq") + "   2025V2  2027 01 1" +
                                         std::to_string(k) + ".80  S 1" + std::to_string(k) + ".0" +
                                         std::string(43, ' ') + "AAA0" + std::to_string(k) + "\n");
  lineas.push_back(std::string(OBSERVACIONES_BIN) + " obs.icq");
  for (const std::string& l : lineas) {
    EXPECT_EQ(estado_de(l + " >/dev/full 2>errores.txt </dev/null"), 3) << l;
    const std::string e = apoyo::leer_bytes("errores.txt");
    std::vector<std::string> dichas;
    std::istringstream s(e);
    for (std::string linea; std::getline(s, linea);)
      if (contiene(linea, "no se puede escribir")) dichas.push_back(linea);
    ASSERT_EQ(dichas.size(), 1u) << l << ": " << e;
    EXPECT_TRUE(contiene(dichas[0], std::string(": ") + std::strerror(ENOSPC))) << l << ": " << e;
  }
}

// A reader that stops early ends the command quietly by SIGPIPE, as for
// any Unix filter: no message, and the status of that signal.
TEST_F(OrdenesComunes, UnaTuberiaCerradaTerminaEnSilencio) {
  corrida_del_ejemplo();
  const std::string linea =
      std::string(VISIBILIDAD_BIN) + " --lugar 40,-3 --desde 2027-01-15 --noches 200 2>errores.txt";
  EXPECT_EQ(estado_de("bash -c '" + linea + " | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}'"),
            128 + SIGPIPE);
  EXPECT_EQ(apoyo::leer_bytes("errores.txt"), "");
}

// "-" reads the list or the log from the standard input.
TEST_F(OrdenesComunes, GuionEsLaEntradaEstandar) {
  corrida_del_ejemplo();
  const std::string lista = std::string(EFEMERIDES_FUENTES) + "/datos/CometEls.txt";
  EXPECT_EQ(estado_de(std::string(IMPORTAR_MPC_BIN) + " --designacion 2P --elem4 1 - <" + lista +
                      " >resumen.txt"),
            0);
  EXPECT_TRUE(contiene(apoyo::leer_bytes("resumen.txt"), "Cometas escritos: 1"));
  EXPECT_EQ(estado_de(std::string(GRAFICAR_BIN) + " --lista - <EFC2000.DAT >lista.txt"), 0);
  EXPECT_EQ(apoyo::leer_bytes("lista.txt"),
            apoyo::ejecutar_proceso(GRAFICAR_BIN, {"--lista"}, "").pantalla);
}

}  // namespace
