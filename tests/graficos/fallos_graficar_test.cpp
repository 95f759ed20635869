// graficar's outputs under faults made real: memory limits, a file-size
// limit, read-only pages as root and as the user nobody, outputs named
// through links (and /dev/stdout), two outputs that are one file, and the
// longest name the folder takes. Whatever happens, an old output is either
// kept whole or replaced whole, and no provisional file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "comun/apoyo.h"

#ifdef GRAFICAR_BIN

namespace {

namespace fs = std::filesystem;
using apoyo::contiene;
using apoyo::leer_bytes;

class FallosGraficar : public ::testing::Test {
 protected:
  void SetUp() override {
    apoyo::copiar_ejemplo();
    // A log of 14 comets on 400 dates, written by a real run.
    ASSERT_EQ(
        apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n99\n14\n400\n1\n1\n2027\n1\n1\n").estado,
        0);
    antes = apoyo::nombres_en_carpeta();
  }
  // The names in the folder besides those before the test and `mas`.
  std::set<std::string> sobrantes(const std::set<std::string>& mas) const {
    std::set<std::string> s;
    for (const std::string& n : apoyo::nombres_en_carpeta())
      if (!antes.count(n) && !mas.count(n)) s.insert(n);
    return s;
  }
  apoyo::carpeta_temporal carpeta;
  std::set<std::string> antes;
};

apoyo::resultado graficar(const std::vector<std::string>& argumentos,
                          bool sin_privilegios = false) {
  return apoyo::ejecutar_proceso(GRAFICAR_BIN, argumentos, "", sin_privilegios);
}

// From the least memory graficar starts with, upward: every run ends with
// its own status (0 done, 1 out of memory with its message), never killed
// by an abort; the old page and CSV stay whole or are replaced whole.
TEST_F(FallosGraficar, SinMemoriaTerminaConUnMensaje) {
  if (apoyo::con_sanitizador) GTEST_SKIP() << "the sanitizer's shadow memory needs no limit";
  ASSERT_EQ(graficar({"--salida", "p.html", "--csv", "p.csv"}).estado, 0);
  const std::string pagina = leer_bytes("p.html"), csv = leer_bytes("p.csv");
  apoyo::escribir_bytes("p.html", "vieja\n");
  apoyo::escribir_bytes("p.csv", "viejo\n");
  apoyo::proceso_bajo_fallo p;
  p.binario = GRAFICAR_BIN;
  p.argumentos = {"--salida", "p.html", "--csv", "p.csv"};
  bool alguno_sin_memoria = false;
  for (const auto& [limite, r] : apoyo::bajo_limites_de_memoria(p, 40, 128ul << 10)) {
    EXPECT_TRUE(r.estado == 0 || r.estado == 1) << limite << ": " << r.estado << " " << r.errores;
    if (r.estado == 1) {
      alguno_sin_memoria = true;
      EXPECT_TRUE(contiene(r.errores, "graficar: memoria agotada")) << r.errores;
    }
    const std::string h = leer_bytes("p.html"), c = leer_bytes("p.csv");
    EXPECT_TRUE(h == "vieja\n" || h == pagina) << limite;
    EXPECT_TRUE(c == "viejo\n" || c == csv) << limite;
    EXPECT_EQ(sobrantes({"p.html", "p.csv"}), std::set<std::string>{}) << limite;
  }
  EXPECT_TRUE(alguno_sin_memoria);
}

// Under a file-size limit smaller than the page, the write fails: exit 3
// with the reason, the old page whole, no provisional file left.
TEST_F(FallosGraficar, UnLimiteDeTamanoEsUnaEscrituraFallida) {
  apoyo::escribir_bytes("p.html", "vieja\n");
  apoyo::proceso_bajo_fallo p;
  p.binario = GRAFICAR_BIN;
  p.argumentos = {"--salida", "p.html"};
  p.limite_tamano = 8192;
  const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "graficar: no se puede escribir la p\u00e1gina en 'p.html'"))
      << r.errores;
  EXPECT_EQ(leer_bytes("p.html"), "vieja\n");
  EXPECT_EQ(sobrantes({"p.html"}), std::set<std::string>{});
}

// A page past the stated size (here 1 MB: the 14 comets make 1.4 MB) is not
// made: exit 3, one line that says so and what to do, the old page kept,
// nothing else written. Fewer comets, or the charts alone, are written.
TEST_F(FallosGraficar, UnaPaginaDemasiadoGrandeNoSeEscribe) {
  ::setenv("GRAFICAR_PAGINA_MAXIMA", "1", 1);
  apoyo::escribir_bytes("p.html", "vieja\n");
  const apoyo::resultado r = graficar({"--salida", "p.html", "--csv", "p.csv"});
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_EQ(r.errores,
            "graficar: la p\u00e1gina pasar\u00eda de 1 MB (GRAFICAR_PAGINA_MAXIMA): no se escribe "
            "'p.html' ni nada m\u00e1s; dibuje menos cometas (--cometa, --limite-magnitud) o "
            "escriba s\u00f3lo sus cartas (--cartas CARPETA)\n");
  EXPECT_EQ(leer_bytes("p.html"), "vieja\n");
  EXPECT_EQ(sobrantes({"p.html"}), std::set<std::string>{});
  EXPECT_EQ(graficar({"--salida", "p.html", "--cometa", "1"}).estado, 0);
  EXPECT_EQ(graficar({"--cartas", "cartas"}).estado, 0);
  EXPECT_TRUE(fs::exists("cartas/cometa-14.svg"));
  ::unsetenv("GRAFICAR_PAGINA_MAXIMA");
  EXPECT_EQ(graficar({"--salida", "p.html"}).estado, 0);
  EXPECT_GT(fs::file_size("p.html"), std::uintmax_t(1) << 20);
}

// A page that its mode bits make read-only is refused (exit 3, "Permission
// denied", unchanged) to root as to its unprivileged owner; a writable page
// keeps its mode when replaced.
TEST_F(FallosGraficar, UnaPaginaDeSoloLecturaNoSeReemplaza) {
  chmod(".", 0777);
  for (bool sin_privilegios : {false, true}) {
    if (!sin_privilegios && geteuid() != 0) continue;
    apoyo::escribir_bytes("p.html", "vieja\n");
    if (geteuid() == 0) {
      ASSERT_EQ(chown("p.html", 65534, 65534), 0);
    }
    chmod("p.html", 0444);
    const apoyo::resultado r = graficar({"--salida", "p.html"}, sin_privilegios);
    EXPECT_EQ(r.estado, 3) << sin_privilegios;
    EXPECT_TRUE(contiene(r.errores, "Permission denied")) << r.errores;
    EXPECT_EQ(leer_bytes("p.html"), "vieja\n");
    for (mode_t modo : {0600u, 0640u, 0664u}) {
      chmod("p.html", modo);
      EXPECT_EQ(graficar({"--salida", "p.html"}, sin_privilegios).estado, 0);
      struct stat st {};
      ASSERT_EQ(stat("p.html", &st), 0);
      EXPECT_EQ(st.st_mode & 07777, modo);
      if (geteuid() == 0) {
        EXPECT_EQ(st.st_uid, 65534u);
      }
    }
    chmod("p.html", 0600);
    EXPECT_EQ(sobrantes({"p.html"}), std::set<std::string>{});
  }
}

// An output named through a link is written to the link's target (an
// existing file, or one the link names that does not exist yet), and the
// link stays a link.
TEST_F(FallosGraficar, UnEnlaceSeSigueYSeQueda) {
  fs::create_directory("paginas");
  apoyo::escribir_bytes("paginas/p.html", "vieja\n");
  fs::create_symlink("paginas/p.html", "enlace.html");
  fs::create_symlink("enlace.html", "enlace2.html");
  fs::create_symlink("paginas/nueva.csv", "colgante.csv");
  const apoyo::resultado r = graficar({"--salida", "enlace2.html", "--csv", "colgante.csv"});
  EXPECT_EQ(r.estado, 0) << r.errores;
  for (const char* n : {"enlace.html", "enlace2.html", "colgante.csv"})
    EXPECT_TRUE(fs::is_symlink(n)) << n;
  EXPECT_TRUE(contiene(leer_bytes("paginas/p.html"), "<svg"));
  EXPECT_TRUE(contiene(leer_bytes("paginas/nueva.csv"), "fecha"));
  EXPECT_EQ(apoyo::nombres_en_carpeta().count("paginas"), 1u);
  std::set<std::string> en_paginas;
  for (const auto& f : fs::directory_iterator("paginas")) en_paginas.insert(f.path().filename());
  EXPECT_EQ(en_paginas, (std::set<std::string>{"p.html", "nueva.csv"}));
}

// --salida /dev/stdout with standard output on a regular file writes the
// page there, and /dev/stdout stays the link it is.
TEST_F(FallosGraficar, LaSalidaEstandarPorSuNombre) {
  ASSERT_TRUE(fs::is_symlink("/dev/stdout")) << "no /dev/stdout link here";
  const fs::path antes_enlace = fs::read_symlink("/dev/stdout");
  const apoyo::resultado r = graficar({"--salida", "/dev/stdout"});
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(contiene(r.pantalla, "<svg"));
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
  EXPECT_EQ(fs::read_symlink("/dev/stdout"), antes_enlace);
}

// Two outputs that are one file, by any spelling (a path, a link, a hard
// link, a file still to be created), are refused before anything is
// written: exit 2, and no file made or changed.
TEST_F(FallosGraficar, DosSalidasQueSonUnArchivoSeRechazan) {
  apoyo::escribir_bytes("a.html", "vieja\n");
  fs::create_symlink("a.html", "enlace.html");
  fs::create_hard_link("a.html", "duro.html");
  const std::string absoluta = (fs::current_path() / "a.html").string();
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"a.html", "./a.html"},
      {"a.html", "enlace.html"},
      {"duro.html", "a.html"},
      {"a.html", absoluta},
      {"b.html", "./b.html"},
      {"b.html", "../" + fs::current_path().filename().string() + "/b.html"},
  };
  for (const auto& [salida, csv] : casos) {
    const apoyo::resultado r = graficar({"--salida", salida, "--csv", csv});
    EXPECT_EQ(r.estado, 2) << salida << " " << csv;
    EXPECT_TRUE(contiene(r.errores, "al mismo archivo")) << r.errores;
  }
  EXPECT_EQ(leer_bytes("a.html"), "vieja\n");
  EXPECT_FALSE(fs::exists("b.html"));
  EXPECT_EQ(graficar({"--salida", "a.html", "--csv", "b.csv"}).estado, 0);
}

// Everything under the current folder: each file's size and a hash of its
// bytes, each link's target, each folder's name.
std::map<std::string, std::string> todo_lo_que_hay() {
  std::map<std::string, std::string> hay;
  for (const auto& f : fs::recursive_directory_iterator(".")) {
    const std::string n = f.path().string();
    if (f.is_symlink())
      hay[n] = "-> " + fs::read_symlink(f.path()).string();
    else if (f.is_directory())
      hay[n] = "carpeta";
    else {
      const std::string bytes = leer_bytes(n);
      hay[n] = std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
    }
  }
  return hay;
}

// A chart the folder would get that is a file graficar reads (the log, a
// catalogue file, the ICQ file), through a link or a hard link planted in
// the folder or because the folder is the one they lie in, or that is the
// page: refused with exit 2 before anything is written, the page and the
// CSV asked for too, and the charts before the clashing one.
TEST_F(FallosGraficar, UnaCartaSobreLoQueLaOrdenLeeSeRechazaSinEscribir) {
  for (const char* c : {"c1", "c2", "c3", "c4", "c5"}) fs::create_directory(c);
  fs::create_symlink("../nombre.txt", "c1/cometa-1.svg");
  fs::create_symlink("../EFC2000.DAT", "c2/cometa-14.svg");
  fs::create_hard_link("dia.txt", "c3/cometa-2.svg");
  apoyo::escribir_bytes("cometa-3.svg", "   1995O1  1997 03 30.81  S -0.8\n");
  const struct {
    std::vector<std::string> argumentos;
    std::string motivo;
  } casos[] = {
      {{"--cartas", "c1", "--salida", "p.html"}, "es el archivo 'nombre.txt', que la orden lee"},
      {{"--cartas", "c2", "--csv", "p.csv"}, "es el archivo 'EFC2000.DAT', que la orden lee"},
      {{"--cartas", "c3/", "--salida", "p.html", "--csv", "p.csv"},
       "es el archivo 'dia.txt', que la orden lee"},
      {{"--cartas", ".", "--observaciones", "cometa-3.svg"},
       "es el archivo 'cometa-3.svg', que la orden lee"},
      {{"--cartas", "c4", "--salida", "c4/cometa-5.svg"},
       "la carta 'c4/cometa-5.svg' y la salida 'c4/cometa-5.svg' no pueden ir al mismo archivo"},
      {{"--cartas", "c4", "--csv", "./c4/cometa-5.svg"}, "no pueden ir al mismo archivo"},
  };
  const std::map<std::string, std::string> antes_de_todo = todo_lo_que_hay();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumentos[1] + " " + c.argumentos[3]);
    const apoyo::resultado r = graficar(c.argumentos);
    EXPECT_EQ(r.estado, 2) << r.errores;
    EXPECT_TRUE(contiene(r.errores, c.motivo)) << r.errores;
    EXPECT_EQ(r.pantalla, "");
    EXPECT_EQ(todo_lo_que_hay(), antes_de_todo);
  }
  // A link in the folder to a file graficar does not read is followed, and
  // stays a link.
  fs::create_symlink("../otra.svg", "c5/cometa-1.svg");
  const apoyo::resultado r = graficar({"--cartas", "c5"});
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(fs::is_symlink("c5/cometa-1.svg"));
  EXPECT_TRUE(contiene(leer_bytes("otra.svg"), "<svg"));
  EXPECT_TRUE(contiene(leer_bytes("c5/cometa-14.svg"), "<svg"));
}

// An output of the longest name the folder takes is written, and replaced.
TEST_F(FallosGraficar, ElNombreMasLargoSeEscribe) {
  const std::string nombre(std::size_t(pathconf(".", _PC_NAME_MAX)), 'p');
  for (int vez = 0; vez < 2; ++vez) {
    const apoyo::resultado r = graficar({"--salida", nombre});
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(contiene(leer_bytes(nombre), "<svg"));
  }
  EXPECT_EQ(sobrantes({nombre}), std::set<std::string>{});
}

}  // namespace

#endif
