// The log ends whole and the next run starts on its own line, with the real
// executables: a run cut by a file-size limit, a log left ending in a cut
// line (as a kill or a full disk leave it), and a Ctrl-Z before the log's
// end. graficar then sees every run there is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/apoyo.h"

#ifdef GRAFICAR_BIN

namespace {

namespace fs = std::filesystem;
using apoyo::contiene;
using apoyo::leer_bytes;

// The sample catalogue's answers for a run of 14 comets, `fechas` dates a
// day apart from 2027-01-01.
std::string corrida(int fechas) {
  return "4\n\n99\n14\n" + std::to_string(fechas) + "\n1\n1\n2027\n1\n1\n";
}

class FallosRegistro : public ::testing::Test {
 protected:
  void SetUp() override { apoyo::copiar_ejemplo(); }
  apoyo::carpeta_temporal carpeta;
};

// The log a run alone writes into a fresh log.
std::string registro_a_solas(int fechas) {
  fs::remove("EFC2000.DAT");
  EXPECT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, corrida(fechas)).estado, 0);
  const std::string r = leer_bytes("EFC2000.DAT");
  fs::remove("EFC2000.DAT");
  return r;
}

// A run with a file-size limit of `limite` bytes (its screen and errors go
// to /dev/null, which no limit binds); its exit status.
int corrida_con_limite(int fechas, rlim_t limite) {
  apoyo::escribir_bytes("respuestas.txt", corrida(fechas));
  pid_t hijo = fork();
  if (hijo == 0) {
    const int entrada = open("respuestas.txt", O_RDONLY), nada = open("/dev/null", O_WRONLY);
    dup2(entrada, 0);
    dup2(nada, 1);
    dup2(nada, 2);
    rlimit l{limite, limite};
    setrlimit(RLIMIT_FSIZE, &l);
    apoyo::ejecutar_en_el_hijo(EFEMERIDES_BIN, {});
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// The number of runs graficar --lista finds in the log.
std::size_t corridas_vistas() {
  const apoyo::resultado r = apoyo::ejecutar_proceso(GRAFICAR_BIN, {"--lista"}, "");
  EXPECT_EQ(r.estado, 0) << r.errores;
  return static_cast<std::size_t>(std::count(r.pantalla.begin(), r.pantalla.end(), '\n')) - 1;
}

// Under size limits that fall inside a line, the run stops with "Disk
// full" and takes its cut line back: the log ends in a line end, holding
// whole lines of the run. A second run then follows on its own line.
TEST_F(FallosRegistro, UnLimiteDeTamanoDejaElRegistroEntero) {
  const std::string solo = registro_a_solas(300);
  const std::string corta = registro_a_solas(2);
  for (rlim_t limite : {rlim_t(40001), rlim_t(65536 + 37), rlim_t(100003)}) {
    ASSERT_GT(solo.size(), limite);
    fs::remove("EFC2000.DAT");
    EXPECT_EQ(corrida_con_limite(300, limite), 1);
    const std::string registro = leer_bytes("EFC2000.DAT");
    ASSERT_GT(registro.size(), 0u) << limite;
    EXPECT_LE(registro.size(), limite);
    EXPECT_TRUE(registro.ends_with("\r\n"))
        << limite << ": " << registro.substr(registro.size() - 40);
    EXPECT_EQ(solo.substr(0, registro.size()), registro) << limite;
    EXPECT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, corrida(2)).estado, 0);
    EXPECT_EQ(leer_bytes("EFC2000.DAT"), registro + corta) << limite;
    EXPECT_EQ(corridas_vistas(), 2u) << limite;
  }
}

// A log that ends in a cut line (or a line cut between its CR and its LF)
// gets the line end it lacks before the run's first line; the cut line is
// the user's data and stays. graficar sees the two runs.
TEST_F(FallosRegistro, LaCorridaEmpiezaEnSuPropiaLinea) {
  const std::string corta = registro_a_solas(2);
  const std::string antes = corta.substr(0, corta.size() - 80);
  for (const std::string& cola : {std::string("2027.0304  7.058"), std::string("\r")}) {
    apoyo::escribir_bytes("EFC2000.DAT", antes + cola);
    EXPECT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, corrida(2)).estado, 0);
    const std::string fin_de_linea = cola == "\r" ? "\n" : "\r\n";
    EXPECT_EQ(leer_bytes("EFC2000.DAT"), antes + cola + fin_de_linea + corta);
    EXPECT_EQ(corridas_vistas(), 2u);
  }
}

// A Ctrl-Z left in the middle of the log (an editor's end of file, with
// runs appended after it) no longer hides the runs after it: graficar names
// its line and reads on.
TEST_F(FallosRegistro, UnCtrlZEnMitadDelRegistroSeAvisa) {
  const std::string corta = registro_a_solas(2);
  apoyo::escribir_bytes("EFC2000.DAT", corta + "\x1A" + corta + corta);
  const apoyo::resultado r = apoyo::ejecutar_proceso(GRAFICAR_BIN, {"--lista"}, "");
  EXPECT_EQ(r.estado, 0);
  const std::size_t linea =
      static_cast<std::size_t>(std::count(corta.begin(), corta.end(), '\n')) + 1;
  EXPECT_TRUE(
      contiene(r.errores, "EFC2000.DAT, l\u00ednea " + std::to_string(linea) + ": lleva un Ctrl-Z"))
      << r.errores;
  EXPECT_EQ(corridas_vistas(), 3u);
}

}  // namespace

#endif
