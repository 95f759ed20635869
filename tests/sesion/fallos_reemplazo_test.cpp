// Faults made real around the one replace path: end signals sent at random
// into replaces of a large set, read-only targets as root and as an
// unprivileged user, the owner and mode of a file that root replaces, and
// targets with the longest name the system allows.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "comun/apoyo.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"
#include "sesion/reemplazo.h"

using namespace sesion;

namespace {

using apoyo::escribir_bytes;
using apoyo::leer_bytes;

class FallosReemplazo : public ::testing::Test {
 protected:
  void TearDown() override { apoyo::cerrar_sin_informe(); }
  apoyo::carpeta_temporal carpeta;
};

// A set of `n` files, "f0.txt" ... under numbers 1 ... n.
std::vector<std::string> nombres_de(int n) {
  std::vector<std::string> v;
  for (int k = 0; k < n; ++k) v.push_back(std::string("f").append(std::to_string(k)) + ".txt");
  return v;
}

std::vector<archivo_reemplazado> conjunto_de(const std::vector<std::string>& nombres) {
  std::vector<archivo_reemplazado> c;
  for (std::size_t k = 0; k < nombres.size(); ++k)
    c.push_back({static_cast<int>(k) + 1, nombres[k]});
  return c;
}

// Every file of `c` rewritten with the one line `texto`.
void reemplazar_con(const std::vector<archivo_reemplazado>& c, const std::string& texto) {
  escribir_y_reemplazar(c, [&] {
    for (const archivo_reemplazado& a : c) escribir_texto(a.numero_archivo, texto, true);
  });
}

// Waits on `inotify` for the `n`-th file renamed into the folder.
void esperar_renombres(int inotify, int n) {
  alignas(inotify_event) char buf[1 << 16];
  while (n > 0) {
    const ssize_t leidos = read(inotify, buf, sizeof buf);
    if (leidos <= 0) return;
    for (char* p = buf; p < buf + leidos;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->mask & IN_MOVED_TO) --n;
      p += sizeof(inotify_event) + e->len;
    }
  }
}

// A child that replaces the set `c` over and over (each time with the next
// generation's number), the signals' own default actions in force, and the
// watch on the folder's renames, set before it starts.
struct hijo_que_reemplaza {
  pid_t pid = -1;
  int inotify = -1;
};

hijo_que_reemplaza lanzar_reemplazos(const std::vector<archivo_reemplazado>& c) {
  hijo_que_reemplaza h;
  h.inotify = inotify_init1(IN_CLOEXEC);
  if (h.inotify < 0 || inotify_add_watch(h.inotify, ".", IN_MOVED_TO) < 0) return h;
  h.pid = fork();
  if (h.pid == 0) {
    for (int s : {SIGTERM, SIGHUP, SIGINT}) std::signal(s, SIG_DFL);
    for (int g = 1;; ++g) reemplazar_con(c, std::to_string(g));
  }
  return h;
}

// Sends `senal` to the child and waits for it; its wait status.
int terminar(const hijo_que_reemplaza& h, int senal) {
  kill(h.pid, senal);
  int estado = 0;
  waitpid(h.pid, &estado, 0);
  close(h.inotify);
  return estado;
}

// A process replacing a set of 200 files over and over (each time with the
// next generation's number) is sent SIGTERM, SIGHUP or SIGINT, with the
// signals' own default action (it dies), once a random number of its
// renames are made. However it dies, every file of the set holds one
// generation: a signal that comes during the renames is held until the set
// is whole.
TEST_F(FallosReemplazo, UnaSenalEnLosRenombresEsperaAlConjuntoEntero) {
  const std::vector<std::string> nombres = nombres_de(200);
  const std::vector<archivo_reemplazado> c = conjunto_de(nombres);
  reemplazar_con(c, "0");
  std::mt19937 azar(22);
  const int señales[] = {SIGTERM, SIGHUP, SIGINT};
  for (int intento = 0; intento < 30; ++intento) {
    const hijo_que_reemplaza h = lanzar_reemplazos(c);
    ASSERT_GT(h.pid, 0);
    esperar_renombres(h.inotify, 1 + int(azar() % 199));
    ASSERT_TRUE(WIFSIGNALED(terminar(h, señales[intento % 3])));
    const std::string primero = leer_bytes(nombres[0]);
    for (const std::string& n : nombres)
      ASSERT_EQ(leer_bytes(n), primero) << n << ", intento " << intento;
  }
}

// The same process killed by SIGKILL, which cannot be held, at a random
// rename or while it writes: the set is left mixed, with its record. The next
// replace in the folder (of another file) restores one generation whole and
// leaves nothing of the killed replace behind.
TEST_F(FallosReemplazo, UnKill9SeRecuperaEnElSiguienteReemplazo) {
  const std::vector<std::string> nombres = nombres_de(200);
  const std::vector<archivo_reemplazado> c = conjunto_de(nombres);
  reemplazar_con(c, "0");
  std::set<std::string> conjunto(nombres.begin(), nombres.end());
  conjunto.insert("x.txt");
  std::mt19937 azar(9);
  for (int intento = 0; intento < 30; ++intento) {
    const hijo_que_reemplaza h = lanzar_reemplazos(c);
    ASSERT_GT(h.pid, 0);
    if (intento % 3 == 2)
      std::this_thread::sleep_for(std::chrono::microseconds(500 + azar() % 20000));
    else
      esperar_renombres(h.inotify, 1 + int(azar() % 199));
    terminar(h, SIGKILL);
    const apoyo::resultado r = apoyo::ejecutar_guion(
        [] {
          escribir_y_reemplazar(std::vector<archivo_reemplazado>{{1, "x.txt"}},
                                [] { escribir_texto(1, "x", true); });
        },
        "");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::string primero = leer_bytes(nombres[0]);
    for (const std::string& n : nombres)
      ASSERT_EQ(leer_bytes(n), primero) << n << ", intento " << intento << ": " << r.errores;
    ASSERT_EQ(apoyo::nombres_en_carpeta(), conjunto) << "intento " << intento;
  }
}

// One ICQ record (80 columns) of a comet that no test catalogue holds,
// C/2099 Z9: designation in 1-11, date in 12-26, method in 27, magnitude in
// 29-32, observer in 76-80.
constexpr const char* registro_icq_ajeno =
    "   2099Z9  2027 03 15.00  S 10.0 TK  5.0B 5  25                     ICQ XX AAA01\n";

// A catalogue of two comets replaced over and over by a child (nombre.txt
// first, 100 other files, magnitud.txt last; generation g names the comets
// "Gen g" and gives them H 10 + g/1000) is killed by SIGKILL in the middle
// of its renames. The next reader, a run, visibilidad or observaciones,
// finds the set half replaced: it restores one generation whole under the
// lock before it reads, says so, and reads that one generation.
TEST_F(FallosReemplazo, UnLectorNoLeeUnConjuntoAMedias) {
  apoyo::catalogo_polar(2);
  std::vector<std::string> nombres = {"nombre.txt"};
  for (int k = 0; k < 100; ++k) nombres.push_back("relleno" + std::to_string(k) + ".txt");
  nombres.push_back("magnitud.txt");
  const std::vector<archivo_reemplazado> c = conjunto_de(nombres);
  auto generacion = [&](int g) {
    escribir_y_reemplazar(c, [&] {
      const std::string h = std::to_string(10 + g / 1000.0);
      for (int linea = 0; linea < 2; ++linea) {  // one line for each comet
        escribir_texto(1, "Gen " + std::to_string(g), true);
        escribir_texto(int(nombres.size()), h, true);
      }
      for (std::size_t k = 2; k < nombres.size(); ++k)
        escribir_texto(int(k), std::to_string(g), true);
    });
  };
  generacion(0);
  apoyo::escribir_bytes("obs.icq", registro_icq_ajeno);
  std::mt19937 azar(32);
  int a_medias = 0;
  for (int intento = 0; intento < 12; ++intento) {
    hijo_que_reemplaza h;
    h.inotify = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(h.inotify, ".", IN_MOVED_TO), 0);
    h.pid = fork();
    if (h.pid == 0) {
      for (int g = 1;; ++g) generacion(g);
    }
    esperar_renombres(h.inotify, int(nombres.size()) + 5 + int(azar() % 90));
    terminar(h, SIGKILL);
    // A record whose renames had begun, with a provisional file or a backup
    // still there, is recovered with a word; one killed before its renames
    // (or after its last backup went) goes without one.
    bool con_registro = false, instalando = false, con_piezas = false;
    for (const std::string& n : apoyo::nombres_en_carpeta()) {
      if (n.starts_with(".reemplazo-")) {
        con_registro = true;
        instalando |= leer_bytes(n).ends_with("instalando\n");
      }
      con_piezas |= n.starts_with(".nuevo-") || n.starts_with(".viejo-");
    }
    a_medias += con_registro;
    const bool con_aviso = instalando && con_piezas;
    // The three readers of the catalogue in turn: a run (its log names the
    // comets), visibilidad (its table) and observaciones (a record of no
    // comet of the catalogue: its message names comet 1, status 1).
    const int lector = intento % 3;
    const apoyo::resultado r =
        lector == 0
            ? apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n99\n2\n1\n1\n1\n2027\n3\n15\n")
        : lector == 1
            ? apoyo::ejecutar_proceso(
                  VISIBILIDAD_BIN,
                  {"--lugar", "40,0", "--desde", "2027-03-15", "--csv", "--limite-magnitud", "99"},
                  "")
            : apoyo::ejecutar_proceso(OBSERVACIONES_BIN, {"--cometa", "1", "obs.icq"}, "");
    ASSERT_EQ(r.estado, lector == 2 ? 1 : 0) << r.errores;
    EXPECT_EQ(apoyo::contiene(r.errores, "un reemplazo de archivos anterior en esta carpeta"),
              con_aviso)
        << r.errores;
    // One generation, whole, and nothing of the killed replace left.
    const std::string nombre = leer_bytes("nombre.txt");
    const int g = std::stoi(nombre.substr(4));
    EXPECT_EQ(leer_bytes("magnitud.txt"),
              apoyo::lineas_crlf(std::vector<std::string>(2, std::to_string(10 + g / 1000.0))))
        << "intento " << intento;
    for (const std::string& n : apoyo::nombres_en_carpeta())
      EXPECT_FALSE(n.starts_with(".")) << n << ", intento " << intento;
    const std::string leido = lector == 0   ? leer_bytes("EFC2000.DAT")
                              : lector == 1 ? r.pantalla
                                            : r.errores;
    EXPECT_TRUE(apoyo::contiene(leido, "Gen " + std::to_string(g))) << "intento " << intento;
    std::filesystem::remove("EFC2000.DAT");
  }
  EXPECT_GT(a_medias, 0) << "no replace was killed half way";
}

// The stop code of a replace of "f.txt" (a new "nuevo" line) run in a child
// as root or as the user nobody.
int codigo_en_un_hijo(bool sin_privilegios) {
  pid_t hijo = fork();
  if (hijo == 0) {
    if (sin_privilegios && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
    const std::vector<std::string> n = {"f.txt"};
    _exit(apoyo::codigo_de([&] { reemplazar_con(conjunto_de(n), "nuevo"); }));
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A target whose mode bits let nobody write it is refused with 70 before
// anything is written, for root (whom the system would let write it) as for
// an unprivileged owner; the file keeps its bytes and nothing is left.
TEST_F(FallosReemplazo, UnDestinoDeSoloLecturaSeRechazaTambienARoot) {
  struct caso {
    bool sin_privilegios;
    mode_t modo;
    int codigo;
  };
  const caso casos[] = {
      {false, 0444, 70}, {false, 0400, 70}, {true, 0444, 70}, {true, 0644, 0}, {false, 0200, 0}};
  chmod(".", 0777);
  for (const caso& k : casos) {
    if (geteuid() != 0 && !k.sin_privilegios) continue;
    escribir_bytes("f.txt", "viejo\r\n");
    if (geteuid() == 0) {
      ASSERT_EQ(chown("f.txt", 65534, 65534), 0);
    }
    chmod("f.txt", k.modo);
    EXPECT_EQ(codigo_en_un_hijo(k.sin_privilegios && geteuid() == 0), k.codigo)
        << std::oct << k.modo;
    EXPECT_EQ(leer_bytes("f.txt"), k.codigo ? "viejo\r\n" : "nuevo\r\n") << std::oct << k.modo;
    EXPECT_EQ(apoyo::nombres_en_carpeta(), std::set<std::string>{"f.txt"});
    chmod("f.txt", 0600);
  }
}

// Root replacing a user's file keeps its owner, group and mode.
TEST_F(FallosReemplazo, RootConservaDuenoYModo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to replace another user's file";
  escribir_bytes("f.txt", "viejo\r\n");
  ASSERT_EQ(chown("f.txt", 65534, 65534), 0);
  chmod("f.txt", 0640);
  EXPECT_EQ(codigo_en_un_hijo(false), 0);
  struct stat st {};
  ASSERT_EQ(stat("f.txt", &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(leer_bytes("f.txt"), "nuevo\r\n");
}

// Targets named with the longest name the folder takes (and one just
// under) are replaced, and a new one is created: the provisional names do
// not grow with the target's.
TEST_F(FallosReemplazo, LosNombresMasLargosSeReemplazan) {
  const long limite = pathconf(".", _PC_NAME_MAX);
  ASSERT_GT(limite, 20);
  const std::vector<std::string> nombres = {std::string(std::size_t(limite), 'a'),
                                            std::string(std::size_t(limite) - 4, 'b'),
                                            std::string(std::size_t(limite) - 1, 'c')};
  escribir_bytes(nombres[0], "viejo\r\n");
  escribir_bytes(nombres[1], "viejo\r\n");
  reemplazar_con(conjunto_de(nombres), "nuevo");
  for (const std::string& n : nombres) EXPECT_EQ(leer_bytes(n), "nuevo\r\n");
  EXPECT_EQ(apoyo::nombres_en_carpeta(), std::set<std::string>(nombres.begin(), nombres.end()));
}

// Targets named through links: one to a file beside it, a chain of two
// links to a file in another folder, and a link whose file does not exist
// yet. Each target is written, each link stays a link, and nothing is left
// beside either.
TEST_F(FallosReemplazo, UnEnlaceSeSigueYSeQueda) {
  namespace fs = std::filesystem;
  fs::create_directory("otra");
  escribir_bytes("a-real.txt", "viejo\r\n");
  escribir_bytes("otra/b.txt", "viejo\r\n");
  fs::create_symlink("a-real.txt", "a.txt");
  fs::create_symlink("otra/b.txt", "b1.txt");
  fs::create_symlink("b1.txt", "b.txt");
  fs::create_symlink("otra/c.txt", "c.txt");
  const std::vector<std::string> nombres = {"a.txt", "b.txt", "c.txt"};
  reemplazar_con(conjunto_de(nombres), "nuevo");
  for (const char* n : {"a.txt", "b1.txt", "b.txt", "c.txt"}) EXPECT_TRUE(fs::is_symlink(n)) << n;
  for (const char* n : {"a-real.txt", "otra/b.txt", "otra/c.txt"})
    EXPECT_EQ(leer_bytes(n), "nuevo\r\n") << n;
  EXPECT_EQ(apoyo::nombres_en_carpeta(),
            (std::set<std::string>{"a.txt", "a-real.txt", "b1.txt", "b.txt", "c.txt", "otra"}));
  std::set<std::string> en_otra;
  for (const auto& f : fs::directory_iterator("otra")) en_otra.insert(f.path().filename());
  EXPECT_EQ(en_otra, (std::set<std::string>{"b.txt", "c.txt"}));
}

}  // namespace
