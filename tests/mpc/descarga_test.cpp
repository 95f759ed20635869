// importar_mpc --descargar against a real HTTP server on 127.0.0.1 that the
// test starts (tests/mpc/descarga/servidor_lista.py): a good list, 304, 404,
// an HTML page, a list cut short or mid-line, one past the size cap, a
// server that stalls, a redirect, a refused connection. No other host is reached.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogo/campos.h"
#include "comun/apoyo.h"

using namespace sesion;
using namespace catalogo;

namespace {

using apoyo::contiene;
using apoyo::leer;
using apoyo::lineas_crlf;

// clang-format off
const std::string lista =
    "    CJ95O010  1997 03 30.4304  0.912227  0.994925  130.4142  281.9511   89.6364  20260103  -2.0  4.0  C/1995 O1 (Hale-Bopp)                                    MPEC 2022-S20\n"
    "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  20260103  11.5  6.0  2P/Encke                                                 MPEC 2025-XC7\n"
    "0003D      b  2025 06 28.0737  0.821920  0.767857  192.2600  276.2013    7.8797  20260103  11.0  6.0  3D-B/Biela                                                76, 1135\n";
const std::string lista_vieja =
    "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  20260103  11.5  6.0  2P/Encke                                                 MPEC 2025-XC7\n";
// clang-format on

constexpr long long ultima_modificacion = 1767441600;  // the server's 2026-01-03 12:00:00 GMT

// The server, started for one test and killed after it.
class servidor_lista {
 public:
  explicit servidor_lista(const std::filesystem::path& archivo_lista) {
    int tubo[2];
    if (::pipe(tubo) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(tubo[1], 1);
      ::close(tubo[0]);
      ::close(tubo[1]);
      ::execl("/usr/bin/python3", "python3",
              EFEMERIDES_FUENTES "/tests/mpc/descarga/servidor_lista.py", archivo_lista.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(tubo[1]);
    std::string linea;
    char c;
    while (::read(tubo[0], &c, 1) == 1 && c != '\n') linea += c;
    ::close(tubo[0]);
    puerto_ = std::atoi(linea.c_str());
  }
  ~servidor_lista() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  std::string url(const std::string& camino) const {
    return "http://127.0.0.1:" + std::to_string(puerto_) + camino;
  }
  int puerto() const { return puerto_; }

 private:
  pid_t pid_ = -1;
  int puerto_ = 0;
};

// A port of 127.0.0.1 on which nothing listens.
int puerto_cerrado() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo);
  ::close(s);
  return ntohs(a.sin_port);
}

long long modificacion(const std::filesystem::path& ruta) {
  struct stat st;
  return ::stat(ruta.c_str(), &st) == 0 ? (long long)st.st_mtime : -1;
}

class Descarga : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_DATA_HOME", (carpeta.ruta() / "datos").c_str(), 1);
    ::setenv("IMPORTAR_MPC_PLAZO", "2", 1);  // seconds: the stalled server costs two
  }
  void TearDown() override {
    ::setenv("XDG_DATA_HOME", "/nonexistent/efemerides-pruebas", 1);
    ::unsetenv("IMPORTAR_MPC_PLAZO");
  }
  apoyo::resultado descargar(const std::string& url) {
    return apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--descargar", "--url", url}, "");
  }
  std::filesystem::path guardada() const {
    return carpeta.ruta() / "datos" / "efemerides" / "descargas" / "CometEls.txt";
  }
  apoyo::carpeta_temporal carpeta;
  // The list the server serves, written before the server starts.
  const std::filesystem::path servida = [this] {
    apoyo::escribir_bytes(carpeta.ruta() / "servida.txt", lista);
    return carpeta.ruta() / "servida.txt";
  }();
  servidor_lista servidor{servida};
};

TEST_F(Descarga, UnaListaBuenaSeGuardaYSeImporta) {
  ASSERT_GT(servidor.puerto(), 0);
  const auto r = descargar(servidor.url("/buena"));
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(apoyo::leer_bytes(guardada()), lista);
  EXPECT_EQ(modificacion(guardada()), ultima_modificacion);  // the server's Last-Modified
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/1995 O1 (Hale-Bopp)", "2P/Encke", "3D-B/Biela"}));
  EXPECT_EQ(leer(archivo_pendiente), lineas_crlf({"4.0", "6.0", "6.0"}));
  EXPECT_TRUE(contiene(r.errores, "importar_mpc: lista descargada de '" + servidor.url("/buena") +
                                      "'\nimportar_mpc: guardada en '" + guardada().string() +
                                      "'\n"))
      << r.errores;
  // Standard error is not a terminal: no progress line.
  EXPECT_FALSE(contiene(r.errores, "descargando")) << r.errores;
  // Nothing is left beside the stored copy.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(guardada().parent_path()),
                          std::filesystem::directory_iterator()),
            1);
  // A redirect to the same scheme is followed.
  EXPECT_EQ(descargar(servidor.url("/a-buena")).estado, 0);
}

// The second download asks If-Modified-Since the stored copy's time; the
// 304 keeps the copy, which is what is imported.
TEST_F(Descarga, Un304ConservaLaCopiaGuardada) {
  ASSERT_EQ(descargar(servidor.url("/buena")).estado, 0);
  apoyo::escribir_bytes(guardada(), lista_vieja);  // the copy as a user could have it
  const struct timespec t[2] = {{0, UTIME_OMIT}, {time_t(ultima_modificacion), 0}};
  ::utimensat(AT_FDCWD, guardada().c_str(), t, 0);
  const auto r = descargar(servidor.url("/buena"));
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "no ha cambiado (304 Not Modified)")) << r.errores;
  EXPECT_EQ(apoyo::leer_bytes(guardada()), lista_vieja);
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"2P/Encke"}));
}

// Every failed download exits 3 with its reason, and changes neither the
// stored list nor the catalogue.
TEST_F(Descarga, UnaDescargaFallidaNoCambiaNada) {
  std::filesystem::create_directories(guardada().parent_path());
  apoyo::escribir_bytes(guardada(), lista_vieja);
  apoyo::catalogo_viejo();
  apoyo::escribir(archivo_pendiente, "viejo\r\n");
  const std::vector<std::string> catalogo = apoyo::bytes_del_catalogo();
  const long long antes = modificacion(guardada());
  struct caso {
    std::string url, motivo;
  } casos[] = {
      {servidor.url("/no-existe"), "el servidor responde 404"},
      {servidor.url("/html"), "la respuesta es una p\u00e1gina HTML"},
      {servidor.url("/cortada"), "la lista lleg\u00f3 cortada"},
      {servidor.url("/media-linea"), "la lista lleg\u00f3 cortada a media l\u00ednea"},
      {servidor.url("/sin-largo"),
       "la respuesta no dice d\u00f3nde acaba (ni Content-Length ni chunked): la lista pudo "
       "llegar cortada"},
      {servidor.url("/vieja"),
       "la \u00e9poca m\u00e1s reciente de la lista, 2019-01-03, es anterior a la de la "
       "guardada, 2026-01-03 (--forzar la toma)"},
      {servidor.url("/lenta"), "se agot\u00f3 el plazo (2 s en total"},
      {servidor.url("/enorme"), "la respuesta pasa de 32 MB"},
      {servidor.url("/a-archivo"), "una redirecci\u00f3n lleva a un esquema no permitido"},
      {"http://127.0.0.1:" + std::to_string(puerto_cerrado()) + "/CometEls.txt",
       "no se puede conectar"},
  };
  for (const caso& c : casos) {
    const auto r = descargar(c.url);
    EXPECT_EQ(r.estado, 3) << c.url;
    EXPECT_TRUE(
        contiene(r.errores, "importar_mpc: la descarga de '" + c.url + "' falla: " + c.motivo))
        << r.errores;
    EXPECT_TRUE(contiene(r.errores, "no se cambia ni la lista guardada ni el cat\u00e1logo"));
    EXPECT_EQ(apoyo::leer_bytes(guardada()), lista_vieja) << c.url;
    EXPECT_EQ(modificacion(guardada()), antes) << c.url;
    EXPECT_EQ(apoyo::bytes_del_catalogo(), catalogo) << c.url;
    EXPECT_EQ(leer(archivo_pendiente), "viejo\r\n") << c.url;
  }
}

// A list far shorter than the stored copy, or older, replaces it only with
// --forzar; a chunked answer that ends with its last chunk is whole.
TEST_F(Descarga, UnaListaQueRetrocedeSoloConForzar) {
  ASSERT_EQ(descargar(servidor.url("/troceada")).estado, 0);
  EXPECT_EQ(apoyo::leer_bytes(guardada()), lista);
  EXPECT_EQ(modificacion(guardada()), ultima_modificacion);
  const auto pocos = descargar(servidor.url("/pocos"));
  EXPECT_EQ(pocos.estado, 3);
  EXPECT_TRUE(contiene(pocos.errores,
                       "falla: la lista trae 1 cometas, menos de la mitad de los 3 "
                       "de la guardada (--forzar la toma)"))
      << pocos.errores;
  EXPECT_EQ(apoyo::leer_bytes(guardada()), lista);
  const auto forzada = apoyo::ejecutar_proceso(
      IMPORTAR_MPC_BIN, {"--descargar", "--forzar", "--url", servidor.url("/vieja")}, "");
  EXPECT_EQ(forzada.estado, 0) << forzada.errores;
  EXPECT_TRUE(contiene(apoyo::leer_bytes(guardada()), "  20190103  ")) << "the old list was taken";
  const auto sin_descargar = apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--forzar"}, "");
  EXPECT_EQ(sin_descargar.estado, 2);
  EXPECT_TRUE(contiene(sin_descargar.errores, "--forzar va con --descargar"))
      << sin_descargar.errores;
}

// A Last-Modified after the clock is not kept: the copy has the time it
// was fetched. A copy dated in the future (as one kept by an older version
// could be) is fetched whole, not asked about: its 304 would hide every new list.
TEST_F(Descarga, UnaFechaFuturaNoSeGuarda) {
  const long long antes = static_cast<long long>(std::time(nullptr));
  ASSERT_EQ(descargar(servidor.url("/futura")).estado, 0);
  EXPECT_GE(modificacion(guardada()), antes);
  EXPECT_LE(modificacion(guardada()), static_cast<long long>(std::time(nullptr)));
  apoyo::escribir_bytes(guardada(), lista_vieja);
  const struct timespec t[2] = {{0, UTIME_OMIT}, {time_t(4070908800), 0}};  // 2099-01-01
  ::utimensat(AT_FDCWD, guardada().c_str(), t, 0);
  const auto r = descargar(servidor.url("/buena"));
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_FALSE(contiene(r.errores, "no ha cambiado")) << r.errores;
  EXPECT_EQ(apoyo::leer_bytes(guardada()), lista);
  EXPECT_EQ(modificacion(guardada()), ultima_modificacion);
}

// With standard error a terminal, the bytes received are shown on it.
TEST_F(Descarga, ProgresoEnUnTerminal) {
  int maestro = -1, esclavo = -1;
  ASSERT_EQ(::openpty(&maestro, &esclavo, nullptr, nullptr, nullptr), 0);
  const std::string url = servidor.url("/buena");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(esclavo, 2);
    ::close(maestro);
    ::close(esclavo);
    apoyo::ejecutar_en_el_hijo(IMPORTAR_MPC_BIN, {"--descargar", "--url", url});
  }
  ::close(esclavo);
  std::string pantalla;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(maestro, buf, sizeof buf)) > 0) pantalla.append(buf, std::size_t(n));
  ::close(maestro);
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  EXPECT_EQ(WEXITSTATUS(estado), 0) << pantalla;
  EXPECT_TRUE(contiene(pantalla, "importar_mpc: descargando: ")) << pantalla;
}

}  // namespace

namespace {

// Without --descargar the command opens no network socket at all, whatever
// else it does (traced by strace; the download itself shows the trace sees
// one).
TEST_F(Descarga, SinDescargarNadaTocaLaRed) {
  if (!std::filesystem::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  apoyo::escribir_bytes("CometEls.txt", lista);
  auto trazado = [&](const std::vector<std::string>& argumentos) {
    std::vector<std::string> a = {"-f",        "-qq",           "-e", "trace=socket", "-o",
                                  "traza.txt", IMPORTAR_MPC_BIN};
    a.insert(a.end(), argumentos.begin(), argumentos.end());
    apoyo::ejecutar_proceso("/usr/bin/strace", a, "");
    return apoyo::leer_bytes("traza.txt");
  };
  if (!contiene(trazado({"--descargar", "--url", servidor.url("/buena")}), "AF_INET"))
    GTEST_SKIP() << "strace cannot trace a process here";
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{"CometEls.txt"}, {"--magnitud-max", "20"}, {}, {"--help"}})
    EXPECT_FALSE(contiene(trazado(argumentos), "AF_INET")) << argumentos.size();
}

}  // namespace
