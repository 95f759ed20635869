// Faults made to really happen around the files the commands write, with the
// real executables: two runs sharing the log, imports and menu tools racing
// in one folder, a backup that an unprivileged user may not make, read-only
// targets, lists with no record, names holding commas, a file-size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalogo/campos.h"
#include "comun/apoyo.h"
#include "sesion/archivos.h"

using namespace sesion;
using namespace catalogo;

namespace {

namespace fs = std::filesystem;
using apoyo::escribir;
using apoyo::leer;
using apoyo::leer_bytes;
using apoyo::nombres_en_carpeta;

using apoyo::contiene;

// A command running with standard input on a pipe (written bit by bit),
// standard output and error on pipes read by threads (pipes are not bound
// by a file-size limit), and optionally a file-size limit of its own.
struct proceso {
  pid_t pid = -1;
  int entrada = -1;
  std::string pantalla, errores;
  std::thread lector_pantalla, lector_errores;
};

void leer_todo(int fd, std::string* destino) {
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) destino->append(buf, static_cast<std::size_t>(n));
  close(fd);
}

void lanzar(proceso& p, const std::string& binario, const std::vector<std::string>& argumentos,
            long limite_de_tamaño = -1) {
  int ent[2], sal[2], err[2];
  if (pipe(ent) || pipe(sal) || pipe(err)) throw std::runtime_error("pipe");
  p.pid = fork();
  if (p.pid == 0) {
    dup2(ent[0], 0);
    dup2(sal[1], 1);
    dup2(err[1], 2);
    for (int fd : {ent[0], ent[1], sal[0], sal[1], err[0], err[1]}) close(fd);
    if (limite_de_tamaño >= 0) {
      rlimit l{static_cast<rlim_t>(limite_de_tamaño), static_cast<rlim_t>(limite_de_tamaño)};
      setrlimit(RLIMIT_FSIZE, &l);
    }
    apoyo::ejecutar_en_el_hijo(binario, argumentos);
  }
  close(ent[0]);
  close(sal[1]);
  close(err[1]);
  p.entrada = ent[1];
  p.lector_pantalla = std::thread(leer_todo, sal[0], &p.pantalla);
  p.lector_errores = std::thread(leer_todo, err[0], &p.errores);
}

void teclear(proceso& p, const std::string& texto) {
  if (write(p.entrada, texto.data(), texto.size()) != static_cast<ssize_t>(texto.size()))
    throw std::runtime_error("write");
}

// Ends the input and waits; the exit status (128 + signal when killed).
int esperar(proceso& p) {
  if (p.entrada >= 0) close(p.entrada);
  p.entrada = -1;
  int estado = 0;
  waitpid(p.pid, &estado, 0);
  p.lector_pantalla.join();
  p.lector_errores.join();
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// The sample catalogue of 14 comets, copied into the current folder.
void catalogo_de_ejemplo() {
  for (std::string_view n : apoyo::nombres_del_catalogo())
    fs::copy_file(fs::path(EFEMERIDES_FUENTES) / "ejemplo" / nombre_en_disco(n),
                  nombre_en_disco(n));
}

// A run's answers: a key, magnitude limit 99, 14 comets, `fechas` dates
// `intervalo` days apart, the whole sky, from 2027-01-01.
std::string principio_de_corrida() { return "4\n\n99\n"; }
std::string resto_de_corrida(int fechas, int intervalo) {
  return "14\n" + std::to_string(fechas) + "\n" + std::to_string(intervalo) + "\n1\n2027\n1\n1\n";
}
std::string corrida(int fechas, int intervalo) {
  return principio_de_corrida() + resto_de_corrida(fechas, intervalo);
}

std::vector<std::string> lineas_ordenadas(const std::string& bytes) {
  std::vector<std::string> lineas;
  std::size_t inicio = 0, fin;
  while ((fin = bytes.find("\r\n", inicio)) != std::string::npos) {
    lineas.push_back(bytes.substr(inicio, fin - inicio));
    inicio = fin + 2;
  }
  if (inicio < bytes.size()) lineas.push_back(bytes.substr(inicio) + "<cortada>");
  std::sort(lineas.begin(), lineas.end());
  return lineas;
}

// The log a run alone leaves in an empty log.
std::string registro_a_solas(const std::string& respuestas) {
  fs::remove("EFC2000.DAT");
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, respuestas);
  EXPECT_EQ(r.estado, 0) << r.pantalla;
  std::string registro = leer_bytes("EFC2000.DAT");
  fs::remove("EFC2000.DAT");
  return registro;
}

class Fallos : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

// A run left waiting at a question while another run starts and finishes:
// both runs' lines are in the log, whole, the second run's after the first.
TEST_F(Fallos, UnaCorridaQueEsperaNoPisaAOtra) {
  catalogo_de_ejemplo();
  const std::string solo_a = registro_a_solas(corrida(20, 7)),
                    solo_b = registro_a_solas(corrida(10, 30));
  escribir("EFC2000.DAT", "de antes\r\n\x1A");
  proceso a;
  lanzar(a, EFEMERIDES_BIN, {});
  teclear(a, principio_de_corrida());
  // The log is opened before the key press; wait until the run has it.
  for (int k = 0; k < 500 && !contiene(a.pantalla, "(pulse una tecla)"); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, corrida(10, 30)).estado, 0);
  teclear(a, resto_de_corrida(20, 7));
  ASSERT_EQ(esperar(a), 0) << a.pantalla;
  EXPECT_EQ(leer_bytes("EFC2000.DAT"), "de antes\r\n" + solo_b + solo_a);
}

// Runs started together, each writing several buffers' worth: every line of
// every run is in the log, whole, and nothing else.
TEST_F(Fallos, CorridasALaVezNoPierdenLineas) {
  catalogo_de_ejemplo();
  const std::vector<std::pair<int, int>> corridas = {{300, 1}, {250, 2}, {200, 3}};
  std::string juntos;
  for (auto [f, i] : corridas) juntos += registro_a_solas(corrida(f, i));
  ASSERT_GT(juntos.size(), 3u * 65536u);
  std::vector<proceso> ps(corridas.size());
  for (std::size_t k = 0; k < ps.size(); ++k) {
    lanzar(ps[k], EFEMERIDES_BIN, {});
    teclear(ps[k], corrida(corridas[k].first, corridas[k].second));
  }
  for (proceso& p : ps) EXPECT_EQ(esperar(p), 0);
  const std::string registro = leer_bytes("EFC2000.DAT");
  EXPECT_EQ(registro.size(), juntos.size());
  EXPECT_TRUE(lineas_ordenadas(registro) == lineas_ordenadas(juntos));
}

// Under a file-size limit the write that passes it is "Disk full": status 1
// and the report on the screen, the log holding what was written before.
TEST_F(Fallos, UnLimiteDeTamañoEsDiscoLleno) {
  catalogo_de_ejemplo();
  const std::string solo = registro_a_solas(corrida(300, 1));
  ASSERT_GT(solo.size(), 65536u);
  proceso p;
  lanzar(p, EFEMERIDES_BIN, {}, 65536);
  teclear(p, corrida(300, 1));
  EXPECT_EQ(esperar(p), 1);
  EXPECT_TRUE(contiene(p.pantalla, "\nDisk full in line "))
      << p.pantalla.substr(p.pantalla.size() - 300);
  const std::string registro = leer_bytes("EFC2000.DAT");
  EXPECT_LE(registro.size(), 65536u);
  EXPECT_GT(registro.size(), 0u);
  EXPECT_EQ(solo.substr(0, registro.size()), registro);
}

// An MPC list of `n` copies of one real line (2P/Encke), each comet named
// `prefijo` and its number, and the perihelion distance `q`.
std::string lista_mpc(int n, const std::string& prefijo, const std::string& q = "0.338838") {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    std::string nombre = prefijo + " " + std::to_string(k);
    nombre.resize(57, ' ');
    s += "0002P         2027 02 10.2378  " + q +
         "  0.847233  187.2802  334.0174   11.3469  20260103  11.5  6.0  " + nombre +
         "MPEC 2025-XC7\n";
  }
  return s;
}

using apoyo::bytes_del_catalogo;
using apoyo::catalogo_viejo;

TEST_F(Fallos, ImportarConLimiteDeTamañoNoDejaNada) {
  catalogo_viejo();
  escribir("lista.txt", lista_mpc(2000, "Prueba"));
  const auto antes = nombres_en_carpeta();
  proceso p;
  lanzar(p, IMPORTAR_MPC_BIN, {"lista.txt"}, 16384);
  EXPECT_EQ(esperar(p), 3);
  EXPECT_TRUE(contiene(p.errores, "Disk full")) << p.errores;
  EXPECT_EQ(bytes_del_catalogo(), std::vector<std::string>(11, "viejo\r\n"));
  EXPECT_EQ(nombres_en_carpeta(), antes);
}

// Two imports and a menu tool at once in one folder, several times: each
// ends well, and the catalogue left is wholly one of theirs, with nothing
// else left in the folder.
TEST_F(Fallos, ImportacionesALaVezNoSeMezclan) {
  escribir("uno.txt", lista_mpc(1000, "Uno", "0.338838"));
  escribir("dos.txt", lista_mpc(1000, "Dos", "1.250000"));
  std::vector<std::vector<std::string>> posibles;
  for (const char* l : {"uno.txt", "dos.txt"}) {
    ASSERT_EQ(apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {l}, "").estado, 0);
    posibles.push_back(bytes_del_catalogo());
  }
  ASSERT_EQ(apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--elem4", "1", "uno.txt"}, "").estado, 0);
  ASSERT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "1\n").estado, 0);
  posibles.push_back(bytes_del_catalogo());
  const auto nombres = nombres_en_carpeta();
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    std::vector<proceso> ps(4);
    lanzar(ps[0], IMPORTAR_MPC_BIN, {"uno.txt"});
    lanzar(ps[1], IMPORTAR_MPC_BIN, {"dos.txt"});
    lanzar(ps[2], EFEMERIDES_BIN, {});
    teclear(ps[2], "1\n");
    lanzar(ps[3], IMPORTAR_MPC_BIN, {"dos.txt"});
    for (proceso& p : ps) EXPECT_EQ(esperar(p), 0) << p.errores;
    EXPECT_NE(std::find(posibles.begin(), posibles.end(), bytes_del_catalogo()), posibles.end())
        << "vuelta " << vuelta;
    EXPECT_EQ(nombres_en_carpeta(), nombres);
  }
}

// A catalogue file of root's, writable by anyone, in a sticky folder of
// everyone's: the user nobody may write it but not replace it. Option 1 and
// importar_mpc stop before anything is replaced and leave nothing behind.
TEST_F(Fallos, UnArchivoQueNoSePuedeReemplazarNoCambiaNada) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  chmod(".", 01777);
  catalogo_viejo();
  for (std::string_view n : apoyo::nombres_del_catalogo())
    ASSERT_EQ(chown(nombre_en_disco(n).c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown("campo_q.txt", 0, 0), 0);
  chmod("campo_q.txt", 0666);
  escribir("elem4.txt", "2P/Encke,2003 12 29.0,.34,.8471,186.5,334.58,11.77,0,A,B\r\n");
  escribir("lista.txt", lista_mpc(3, "Prueba"));
  const auto antes = nombres_en_carpeta();
  const auto r1 = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "1\n", true);
  EXPECT_EQ(r1.estado, 1);
  EXPECT_TRUE(contiene(r1.pantalla, "\nPermission denied in line ")) << r1.pantalla;
  EXPECT_EQ(bytes_del_catalogo(), std::vector<std::string>(11, "viejo\r\n"));
  EXPECT_EQ(nombres_en_carpeta(), antes);
  const auto r2 = apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"lista.txt"}, "", true);
  EXPECT_EQ(r2.estado, 3);
  EXPECT_TRUE(contiene(r2.errores, "Permission denied")) << r2.errores;
  EXPECT_EQ(bytes_del_catalogo(), std::vector<std::string>(11, "viejo\r\n"));
  EXPECT_EQ(nombres_en_carpeta(), antes);
}

// A read-only catalogue file is not replaced by importar_mpc either (as
// option 1 refuses it): 3, "Permission denied", nothing changed.
TEST_F(Fallos, ImportarNoReemplazaUnArchivoDeSoloLectura) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  chmod(".", 0777);
  catalogo_viejo();
  for (std::string_view n : apoyo::nombres_del_catalogo())
    ASSERT_EQ(chown(nombre_en_disco(n).c_str(), 65534, 65534), 0);
  chmod("peri.txt", 0444);
  escribir("lista.txt", lista_mpc(3, "Prueba"));
  const auto antes = nombres_en_carpeta();
  const auto r = apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"lista.txt"}, "", true);
  EXPECT_EQ(r.estado, 3);
  EXPECT_TRUE(contiene(r.errores, "Permission denied")) << r.errores;
  EXPECT_EQ(bytes_del_catalogo(), std::vector<std::string>(11, "viejo\r\n"));
  EXPECT_EQ(nombres_en_carpeta(), antes);
}

// A list with no record (empty, or only a Ctrl-Z) changes nothing and says
// so: options 1 and 3 stop with status 1, option 2 goes on into the run.
TEST_F(Fallos, UnaListaSinRegistrosLoDiceYNoCambiaNada) {
  struct caso {
    const char* opcion;
    const char* fuente;
    const char* aviso;
    int estado;
  };
  const caso casos[] = {
      {"1\n", "elem4.txt",
       "elem4.txt no tiene ning\u00fan cometa: no se cambia ning\u00fan archivo", 1},
      {"3\n", "elem4.txt",
       "elem4.txt no tiene ning\u00fan cometa: no se cambia ning\u00fan archivo", 1},
      {"2\n\n99\n0\n0\n10\n1\n2002\n3\n1\n", "tp.txt",
       "tp.txt no tiene ninguna fecha: a\u00f1o.txt, mes.txt y dia.txt quedan como estaban", 0},
  };
  catalogo_viejo();
  for (const caso& c : casos) {
    for (const char* lista : {"", "\x1A"}) {
      escribir(c.fuente, lista);
      const auto antes = bytes_del_catalogo();
      const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, c.opcion);
      EXPECT_EQ(r.estado, c.estado) << c.opcion;
      EXPECT_TRUE(contiene(r.errores, c.aviso)) << r.errores;
      EXPECT_EQ(contiene(r.pantalla, "VELMARIS 2002"), c.estado == 0) << r.pantalla;
      EXPECT_EQ(bytes_del_catalogo(), antes) << c.opcion;
    }
  }
}

// A name holding a comma and double quotes: importar_mpc writes it by the
// rule of option 1, so the catalogue through --elem4 1 and option 1 is the
// one importar_mpc writes, and the name reads back as one value.
TEST_F(Fallos, UnNombreConComaIgualPorLosDosCaminos) {
  std::string lista =
      lista_mpc(1, "Uno") + lista_mpc(1, "C/1995 O1 (Hale, \"Bopp\")") + lista_mpc(1, "Tres");
  escribir("lista.txt", lista);
  ASSERT_EQ(apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"lista.txt"}, "").estado, 0);
  const auto directo = leer(archivo_nombre);
  EXPECT_EQ(directo, "Uno 1\r\nC/1995 O1 (Hale; 'Bopp') 1\r\nTres 1\r\n");
  ASSERT_EQ(apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--elem4", "1", "lista.txt"}, "").estado, 0);
  ASSERT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "1\n").estado, 0);
  EXPECT_EQ(leer(archivo_nombre), directo);
  // The same name quoted by hand in elem4.txt, as a list's author writes it.
  escribir("elem4.txt",
           "\"C/1995 O1, Hale-Bopp\",1997 4 1.1,.914,.995,130.59,282.47,89.4,-1.0,N,Y\r\n");
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "1\n");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(leer(archivo_nombre), "C/1995 O1; Hale-Bopp\r\n");
  EXPECT_TRUE(contiene(r.errores, "se escribe \"C/1995 O1; Hale-Bopp\"")) << r.errores;
}

}  // namespace
