// The one write-then-replace path: links planted at provisional names, the
// mode of a replaced file, a backup refused to an unprivileged user half way
// through, and the leftovers of a replace killed at each stage.
#include "sesion/reemplazo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

using namespace sesion;

namespace {

namespace fs = std::filesystem;
using apoyo::escribir_bytes;
using apoyo::leer_bytes;
using apoyo::nombres_en_carpeta;

constexpr archivo_reemplazado conjunto[] = {{3, "a.txt"}, {4, "b.txt"}, {5, "c.txt"}};

// The set rewritten with "nuevo a", "nuevo b", "nuevo c".
void reemplazar_conjunto() {
  escribir_y_reemplazar(conjunto, [] {
    for (const archivo_reemplazado& a : conjunto)
      escribir_texto(a.numero_archivo, "nuevo " + std::string(a.nombre_archivo.substr(0, 1)), true);
  });
}

std::string nuevo(char c) { return std::string("nuevo ") + c + "\r\n"; }
std::string viejo(char c) { return std::string("viejo ") + c + "\r\n"; }

void conjunto_viejo() {
  for (char c : {'a', 'b', 'c'}) escribir_bytes(std::string(1, c) + ".txt", viejo(c));
}

class Reemplazo : public ::testing::Test {
 protected:
  void TearDown() override { apoyo::cerrar_sin_informe(); }
  apoyo::carpeta_temporal carpeta;
};

// Links planted at the names a provisional file used to have lead nowhere,
// and a user's own file of such a name is kept.
TEST_F(Reemplazo, UnEnlacePlantadoNoSeSigue) {
  conjunto_viejo();
  escribir_bytes("victima.txt", "de otro\r\n");
  fs::create_symlink("victima.txt", "a.txt.nuevo");
  fs::create_symlink("/nonexistent/x", "b.txt.nuevo");
  escribir_bytes("c.txt.nuevo", "del usuario\r\n");
  reemplazar_conjunto();
  EXPECT_EQ(leer_bytes("victima.txt"), "de otro\r\n");
  EXPECT_EQ(leer_bytes("c.txt.nuevo"), "del usuario\r\n");
  for (char c : {'a', 'b', 'c'}) {
    const std::string n = std::string(1, c) + ".txt";
    EXPECT_EQ(leer_bytes(n), nuevo(c));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(n))) << n;
  }
  EXPECT_EQ(nombres_en_carpeta(),
            (std::set<std::string>{"a.txt", "b.txt", "c.txt", "victima.txt", "a.txt.nuevo",
                                   "b.txt.nuevo", "c.txt.nuevo"}));
}

// A replaced file keeps the mode of the file it replaces; a new one gets the
// usual mode of a created file.
TEST_F(Reemplazo, ConservaElModo) {
  conjunto_viejo();
  fs::remove("c.txt");
  chmod("a.txt", 0600);
  chmod("b.txt", 0751);
  const mode_t mascara = umask(0);
  umask(mascara);
  reemplazar_conjunto();
  struct stat st {};
  stat("a.txt", &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  stat("b.txt", &st);
  EXPECT_EQ(st.st_mode & 07777, 0751u);
  stat("c.txt", &st);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mascara);
  EXPECT_EQ(leer_bytes("b.txt"), nuevo('b'));
}

// As the user nobody in a sticky folder of everyone's: the set's files are
// nobody's when the replace checks them, and the last one becomes root's
// (read-only to nobody) while the new files are written. Its backup is then
// refused half way (the first two are made): every old file keeps its name
// and content, nothing is left behind, and the stop is 70.
TEST_F(Reemplazo, UnaCopiaRechazadaDeshaceTodo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  chmod(".", 01777);
  conjunto_viejo();
  for (const char* n : {"a.txt", "b.txt", "c.txt"}) ASSERT_EQ(chown(n, 65534, 65534), 0);
  int aviso[2], respuesta[2];
  ASSERT_EQ(pipe(aviso), 0);
  ASSERT_EQ(pipe(respuesta), 0);
  pid_t hijo = fork();
  if (hijo == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
    int codigo = apoyo::codigo_de([&] {
      escribir_y_reemplazar(conjunto, [&] {
        for (const archivo_reemplazado& a : conjunto) escribir_texto(a.numero_archivo, "x", true);
        char c = 0;
        if (write(aviso[1], "y", 1) != 1 || read(respuesta[0], &c, 1) != 1) _exit(125);
      });
    });
    _exit(codigo);
  }
  char c = 0;
  ASSERT_EQ(read(aviso[0], &c, 1), 1);
  ASSERT_EQ(chown("c.txt", 0, 0), 0);
  chmod("c.txt", 0644);
  ASSERT_EQ(write(respuesta[1], "y", 1), 1);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  for (int fd : {aviso[0], aviso[1], respuesta[0], respuesta[1]}) close(fd);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 70);
  for (char k : {'a', 'b', 'c'}) EXPECT_EQ(leer_bytes(std::string(1, k) + ".txt"), viejo(k));
  EXPECT_EQ(nombres_en_carpeta(), (std::set<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// The files a replace of a, b, c under mark `m` leaves when it is killed at
// each stage, and what the next replace in the folder (of another file)
// makes of them. c did not exist before that replace. The record lists the
// set; a, b and c are its files 0, 1 and 2.
constexpr const char* m = "0123456789abcdef";

struct estado_interrumpido {
  const char* nombre;
  std::vector<std::pair<std::string, std::string>> archivos;  // name, bytes
  std::vector<std::pair<std::string, std::string>> esperados;
  const char* aviso;  // a piece of the note on standard error ("" none)
};

const std::string registro = std::string(".reemplazo-") + m;
// The record as the fixtures write it: "<lista>", then what followed its
// list when the replace was killed. Each is made into the record the
// replace writes once the files are planted (`registro_de`), with the
// files' identities.
const std::string lista = "<lista>";
const std::string instalando = lista + "instalando\n";
// A record of the first version, which named its files without their
// identities.
const std::string lista_antigua = "reemplazo de archivos 1\n1 a.txt\n1 b.txt\n0 c.txt\nfin\n";

std::string provisional(int k) { return std::string(".nuevo-") + m + "-" + std::to_string(k); }
std::string copia(int k) { return std::string(".viejo-") + m + "-" + std::to_string(k); }

const estado_interrumpido estados[] = {
    {"creando_el_registro",
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {registro, ""}},
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {"c.txt", "<ausente>"}},
     ""},
    {"creando_el_registro_largo",  // a write stopped at a page's end by the kill
     {{"a.txt", viejo('a')},
      {"b.txt", viejo('b')},
      {registro, "reemplazo de archivos 2\n1 2049 13"}},
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {"c.txt", "<ausente>"}},
     ""},
    {"anotando_los_renombres",
     {{"a.txt", viejo('a')},
      {"b.txt", viejo('b')},
      {registro, lista + "insta"},
      {provisional(0), nuevo('a')},
      {provisional(1), nuevo('b')},
      {provisional(2), nuevo('c')}},
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {"c.txt", "<ausente>"}},
     ""},
    {"escribiendo",
     {{"a.txt", viejo('a')},
      {"b.txt", viejo('b')},
      {registro, lista},
      {provisional(0), nuevo('a')},
      {provisional(1), "nue"}},
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {"c.txt", "<ausente>"}},
     ""},
    {"entre_dos_copias",
     {{"a.txt", viejo('a')},
      {copia(0), viejo('a')},
      {"b.txt", viejo('b')},
      {registro, instalando},
      {provisional(0), nuevo('a')},
      {provisional(1), nuevo('b')},
      {provisional(2), nuevo('c')}},
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {"c.txt", "<ausente>"}},
     "se ha devuelto el conjunto anterior (a.txt, b.txt)"},
    {"entre_dos_renombres",
     {{"a.txt", nuevo('a')},
      {copia(0), viejo('a')},
      {"b.txt", viejo('b')},
      {copia(1), viejo('b')},
      {registro, instalando},
      {provisional(1), nuevo('b')},
      {provisional(2), nuevo('c')}},
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {"c.txt", "<ausente>"}},
     "se ha devuelto el conjunto anterior (a.txt, b.txt)"},
    {"con_el_nuevo_ya_en_su_sitio",
     {{"a.txt", nuevo('a')},
      {copia(0), viejo('a')},
      {"b.txt", viejo('b')},
      {copia(1), viejo('b')},
      {registro, instalando},
      {provisional(1), nuevo('b')},
      {"c.txt", nuevo('c')}},
     {{"a.txt", viejo('a')}, {"b.txt", viejo('b')}, {"c.txt", "<ausente>"}},
     "se han quitado los que no exist\u00edan (c.txt)"},
    {"borrando_las_copias",
     {{"a.txt", nuevo('a')},
      {"b.txt", nuevo('b')},
      {copia(1), viejo('b')},
      {registro, instalando},
      {"c.txt", nuevo('c')}},
     {{"a.txt", nuevo('a')}, {"b.txt", nuevo('b')}, {"c.txt", nuevo('c')}},
     "sin borrar sus copias; se han borrado"},
};

void PrintTo(const estado_interrumpido& e, std::ostream* os) { *os << e.nombre; }

class Restos : public ::testing::TestWithParam<estado_interrumpido> {
 protected:
  void TearDown() override { apoyo::cerrar_sin_informe(); }
  apoyo::carpeta_temporal carpeta;
};

constexpr archivo_reemplazado otro[] = {{3, "x.txt"}};

// The device and inode of `ruta` as the record writes them, or "".
std::string identidad(const std::string& ruta) {
  struct stat st {};
  if (lstat(ruta.c_str(), &st) != 0) return "";
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

// The record of the replace of a, b and c, from the planted files: each old
// file is its backup (or, before its backup, the target); each new one its
// provisional file, or the target that already holds it. `cola` follows
// the list.
std::string registro_de(const std::string& cola) {
  std::string t = "reemplazo de archivos 2\n";
  for (int k : {0, 1}) {
    const std::string n = std::string(1, char('a' + k)) + ".txt";
    t += "1 " + identidad(fs::exists(copia(k)) ? copia(k) : n) + " " + n + "\n";
  }
  t += "0 c.txt\nfin\n";
  for (int k : {0, 1, 2}) {
    const std::string n = std::string(1, char('a' + k)) + ".txt";
    const std::string nueva = fs::exists(provisional(k))              ? provisional(k)
                              : leer_bytes(n) == nuevo(char('a' + k)) ? n
                                                                      : "";
    if (!nueva.empty()) t += "nuevo " + std::to_string(k) + " " + identidad(nueva) + "\n";
  }
  return t + cola;
}

// The leftovers of `e` in the folder, as the replace left them.
void plantar(const estado_interrumpido& e) {
  for (const auto& [n, b] : e.archivos) escribir_bytes(n, b);
  // A backup that is still the old file is a second link to it, as the
  // replace makes it.
  for (int k : {0, 1}) {
    const std::string n = std::string(1, char('a' + k)) + ".txt";
    if (fs::exists(copia(k)) && leer_bytes(n) == leer_bytes(copia(k))) {
      fs::remove(n);
      fs::create_hard_link(copia(k), n);
    }
  }
  const std::string r = leer_bytes(registro);
  if (r.starts_with(lista)) escribir_bytes(registro, registro_de(r.substr(lista.size())));
}

TEST_P(Restos, ElSiguienteReemplazoLosResuelve) {
  plantar(GetParam());
  const apoyo::resultado r = apoyo::ejecutar_guion(
      [] { escribir_y_reemplazar(otro, [] { escribir_texto(3, "x", true); }); }, "");
  EXPECT_EQ(r.estado, 0) << r.pantalla;
  if (*GetParam().aviso)
    EXPECT_NE(r.errores.find(GetParam().aviso), std::string::npos) << r.errores;
  else
    EXPECT_EQ(r.errores, "");
  std::set<std::string> quedan = {"x.txt"};
  for (const auto& [n, b] : GetParam().esperados) {
    EXPECT_EQ(leer_bytes(n), b) << n;
    if (b != "<ausente>") quedan.insert(n);
  }
  EXPECT_EQ(nombres_en_carpeta(), quedan);
}

INSTANTIATE_TEST_SUITE_P(Reemplazo, Restos, ::testing::ValuesIn(estados),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A record planted in the folder (come inside an archive or a copied
// folder) that names files outside it, "0 /abs/path" and "0 ../x", beside a
// planted provisional file, as it is now and as the first version wrote
// it; and one whose backup and provisional file are not the files it
// identifies. The next replace says so and touches none of them; a reader
// refuses to read the catalogue while the record is there.
TEST_F(Reemplazo, UnRegistroPlantadoNoTocaLoQueNoEsSuyo) {
  fs::create_directory("dentro");
  escribir_bytes("x.txt", "fuera x\r\n");
  escribir_bytes("absoluto.txt", "fuera abs\r\n");
  const std::string absoluto = (carpeta.ruta() / "absoluto.txt").string();
  fs::current_path("dentro");
  struct caso {
    const char* que;
    std::string registro;
    const char* motivo;
  };
  const std::string dos = "reemplazo de archivos 2\n0 " + absoluto +
                          "\n0 ../x.txt\n0 c.txt\nfin\n" + "nuevo 2 1 2\ninstalando\n";
  const caso casos[] = {
      {"fuera", dos, "nombra '"},
      {"antiguo",
       "reemplazo de archivos 1\n0 " + absoluto + "\n0 ../x.txt\n0 c.txt\nfin\ninstalando\n",
       "es de una versi\u00f3n anterior del programa"},
      {"ajenos",
       "reemplazo de archivos 2\n1 1 2 a.txt\n0 c.txt\nfin\nnuevo 0 1 3\nnuevo 1 1 4\ninstalando\n",
       ""},
  };
  for (const caso& c : casos) {
    escribir_bytes("a.txt", viejo('a'));
    escribir_bytes(registro, c.registro);
    escribir_bytes(copia(0), "plantada\r\n");
    escribir_bytes(provisional(1), nuevo('c'));
    escribir_bytes(provisional(2), nuevo('c'));
    const apoyo::resultado r = apoyo::ejecutar_guion(
        [] { escribir_y_reemplazar(otro, [] { escribir_texto(3, "x", true); }); }, "");
    EXPECT_EQ(r.estado, 0) << c.que << ": " << r.errores;
    EXPECT_EQ(leer_bytes("../x.txt"), "fuera x\r\n") << c.que;
    EXPECT_EQ(leer_bytes(absoluto), "fuera abs\r\n") << c.que;
    EXPECT_EQ(leer_bytes("a.txt"), viejo('a')) << c.que;
    EXPECT_EQ(leer_bytes(copia(0)), "plantada\r\n") << c.que;
    EXPECT_EQ(leer_bytes(provisional(1)), nuevo('c')) << c.que;
    EXPECT_EQ(leer_bytes(provisional(2)), nuevo('c')) << c.que;
    if (*c.motivo) {
      EXPECT_EQ(leer_bytes(registro), c.registro) << c.que;
      EXPECT_TRUE(apoyo::contiene(r.errores,
                                  "el registro de un reemplazo de archivos "
                                  "interrumpido, " +
                                      registro + ", " + c.motivo))
          << r.errores;
      EXPECT_TRUE(apoyo::contiene(r.errores, ": no se toca ni \u00e9l ni nada de lo que nombra"))
          << r.errores;
      const apoyo::resultado lector = apoyo::ejecutar_guion([] { lectura_entera l; }, "");
      EXPECT_EQ(lector.estado, 1) << c.que;
      EXPECT_TRUE(apoyo::contiene(lector.errores,
                                  "no se lee el cat\u00e1logo de esta carpeta "
                                  "mientras quede ese registro"))
          << lector.errores;
    }
    for (const std::string& n : nombres_en_carpeta())
      if (n != "x.txt") fs::remove(n);
  }
  fs::current_path(carpeta.ruta());
}

// A record of another user is not this user's replace: it and the files it
// names are left alone.
TEST_F(Reemplazo, LosRestosDeOtroUsuarioSeDejan) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  escribir_bytes("a.txt", nuevo('a'));
  escribir_bytes(registro, instalando);
  escribir_bytes(copia(0), viejo('a'));
  escribir_bytes(provisional(1), nuevo('b'));
  for (const std::string& n : {registro, copia(0), provisional(1)})
    ASSERT_EQ(chown(n.c_str(), 65534, 65534), 0);
  escribir_y_reemplazar(otro, [] { escribir_texto(3, "x", true); });
  EXPECT_EQ(leer_bytes("a.txt"), nuevo('a'));
  EXPECT_EQ(nombres_en_carpeta(),
            (std::set<std::string>{"a.txt", "x.txt", registro, copia(0), provisional(1)}));
}

// Files that only look like a replace's leftovers are the user's: a planted
// backup of the log and a user's notes of that form, with or without a
// provisional file of the same mark beside them, and a file of the record's
// name that is not a record, are all left as they are.
TEST_F(Reemplazo, LosNombresParecidosNoSonRestos) {
  escribir_bytes("EFC2000.DAT", "registro\r\n");
  const std::vector<std::pair<std::string, std::string>> plantados = {
      {std::string("EFC2000.DAT.viejo-") + m, "plantado\r\n"},
      {std::string("EFC2000.DAT.nuevo-") + m, "plantado\r\n"},
      {"notas.txt.viejo-fedcba9876543210", "mis notas\r\n"},
      {std::string(".viejo-") + m + "-0", "otro\r\n"},
      {std::string(".nuevo-") + m + "-0", "otro\r\n"},
      {registro, "esto no es un registro\n"},
  };
  for (const auto& [n, b] : plantados) escribir_bytes(n, b);
  const apoyo::resultado r = apoyo::ejecutar_guion(
      [] { escribir_y_reemplazar(otro, [] { escribir_texto(3, "x", true); }); }, "");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.errores, "");
  EXPECT_EQ(leer_bytes("EFC2000.DAT"), "registro\r\n");
  for (const auto& [n, b] : plantados) EXPECT_EQ(leer_bytes(n), b) << n;
}

}  // namespace
