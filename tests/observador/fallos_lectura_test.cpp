// visibilidad on input it must refuse or wait for: started while the
// catalogue is being replaced (the test holds the folder's lock as an import
// in the middle of its replace would), it waits for the lock before it
// counts or reads a comet and lists only the new catalogue; dates the
// program's calendar does not have and implausible site heights are
// refused with a message, before any catalogue is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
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
    return apoyo::ejecutar_proceso(
        VISIBILIDAD_BIN,
        {"--lugar", "40,0", "--desde", "2027-03-15", "--csv", "--limite-magnitud", "99"}, "");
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

// The user's list of sites as something other than a small text file: a
// FIFO nobody writes (which would block for ever), a link to /dev/zero
// (which never ends), a file past 1 MB. Each is refused at once, in one
// line, within a small memory limit; a list that starts with a UTF-8
// byte-order mark keeps its first site.
TEST(FallosLectura, ListaDeLugaresQueNoEsUnArchivoPequeño) {
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(1);
  const std::filesystem::path configuracion = carpeta.ruta() / "config";
  const std::filesystem::path lugares = configuracion / "efemerides" / "lugares.txt";
  std::filesystem::create_directories(lugares.parent_path());
  const char* antes = std::getenv("XDG_CONFIG_HOME");
  const std::string guardado = antes ? antes : "";
  ::setenv("XDG_CONFIG_HOME", configuracion.c_str(), 1);
  apoyo::proceso_bajo_fallo p;
  p.binario = VISIBILIDAD_BIN;
  p.argumentos = {"--lugar", "casa", "--desde", "2027-03-15", "--csv", "--limite-magnitud", "99"};
  p.limite_memoria = apoyo::con_sanitizador ? 0 : 256ul << 20;
  p.colgado_tras_segundos = 10;
  struct caso {
    const char* que;
    std::function<void()> plantar;
    const char* mensaje;
  };
  const caso casos[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(lugares.c_str(), 0600), 0); }, "no es un archivo normal"},
      {"/dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", lugares); },
       "no es un archivo normal"},
      {"2 MB",
       [&] { apoyo::escribir_bytes(lugares, std::string(2u << 20, '#') + "\ncasa 40,0\n"); },
       "pasa de 1 MB"},
  };
  for (const caso& c : casos) {
    std::filesystem::remove(lugares);
    c.plantar();
    const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
    EXPECT_FALSE(r.colgado) << c.que;
    EXPECT_EQ(r.estado, 2) << c.que << ": " << r.errores;
    EXPECT_TRUE(apoyo::contiene(r.errores,
                                "no se puede buscar 'casa': " + lugares.string() + " " + c.mensaje))
        << c.que << ": " << r.errores;
  }
  std::filesystem::remove(lugares);
  apoyo::escribir_bytes(lugares,
                        "\xEF\xBB\xBF"
                        "casa 40,0\r\notro 41,1\r\n");
  const apoyo::resultado r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, p.argumentos, "");
  EXPECT_EQ(r.estado, 0) << r.errores;
  if (antes)
    ::setenv("XDG_CONFIG_HOME", guardado.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

// A time-zone database ($TZDIR) with something other than small regular
// files planted in it: a zone file or zone1970.tab that is a FIFO nobody
// writes (which would block for ever), zone1970.tab as a link to /dev/zero
// (which never ends) or past 1 MB. Each is refused at once with exit 2 and
// one line saying why, within a small memory limit; so is a zone file cut
// after its header, which the C library would take as UTC. The same
// database with the real files is taken.
TEST(FallosLectura, BaseDeZonasConAlgoQueNoEsUnArchivoPequeño) {
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(1);
  const std::filesystem::path zonas = carpeta.ruta() / "zonas";
  const std::filesystem::path madrid = zonas / "Europe" / "Madrid";
  const std::filesystem::path tabla = zonas / "zone1970.tab";
  std::filesystem::create_directories(madrid.parent_path());
  const char* antes = std::getenv("TZDIR");
  const std::string guardado = antes ? antes : "";
  auto copiar = [](const char* nombre, const std::filesystem::path& a) {
    std::filesystem::remove(a);
    std::filesystem::copy_file(std::string("/usr/share/zoneinfo/") + nombre, a);
  };
  copiar("Europe/Madrid", madrid);
  copiar("zone1970.tab", tabla);
  ::setenv("TZDIR", zonas.c_str(), 1);
  apoyo::proceso_bajo_fallo p;
  p.binario = VISIBILIDAD_BIN;
  p.limite_memoria = apoyo::con_sanitizador ? 0 : 256ul << 20;
  p.colgado_tras_segundos = 10;
  const std::vector<std::string> con_zona = {"--lugar",       "40,-3",   "--zona",
                                             "Europe/Madrid", "--desde", "2027-03-15"};
  const std::vector<std::string> con_ciudad = {"--lugar", "Madrid", "--desde", "2027-03-15"};
  auto fifo = [](const std::filesystem::path& a) { ASSERT_EQ(::mkfifo(a.c_str(), 0600), 0); };
  struct caso {
    const char* que;
    std::vector<std::string> argumentos;
    std::filesystem::path plantado;  // removed, then planted
    std::function<void(const std::filesystem::path&)> plantar;
    std::string mensaje;
  };
  const std::string no_es_zona = "'Europe/Madrid' no es una zona horaria de " + zonas.string();
  const std::string ni_ciudad = "ni una ciudad de " + tabla.string();
  const caso casos[] = {
      {"Europe/Madrid es una FIFO, --zona", con_zona, madrid, fifo,
       no_es_zona + ": no es un archivo normal"},
      {"Europe/Madrid es una FIFO, --lugar Madrid", con_ciudad, madrid, fifo,
       no_es_zona + ": no es un archivo normal"},
      {"Europe/Madrid cortado tras su cabecera", con_zona, madrid,
       [](const std::filesystem::path& a) {
         apoyo::escribir_bytes(
             a, apoyo::leer_bytes("/usr/share/zoneinfo/Europe/Madrid").substr(0, 44));
       },
       no_es_zona + ": archivo de zona cortado o da\u00f1ado"},
      {"zone1970.tab es una FIFO", con_ciudad, tabla, fifo,
       ni_ciudad + " (no es un archivo normal)"},
      {"zone1970.tab enlazado a /dev/zero", con_ciudad, tabla,
       [](const std::filesystem::path& a) { std::filesystem::create_symlink("/dev/zero", a); },
       ni_ciudad + " (no es un archivo normal)"},
      {"zone1970.tab de 2 MB", con_ciudad, tabla,
       [](const std::filesystem::path& a) {
         apoyo::escribir_bytes(a, std::string(2u << 20, '#') + "\n" +
                                      apoyo::leer_bytes("/usr/share/zoneinfo/zone1970.tab"));
       },
       ni_ciudad + " (pasa de 1048576 bytes)"},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.que);
    copiar("Europe/Madrid", madrid);
    copiar("zone1970.tab", tabla);
    std::filesystem::remove(c.plantado);
    c.plantar(c.plantado);
    p.argumentos = c.argumentos;
    const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
    EXPECT_FALSE(r.colgado);
    EXPECT_EQ(r.estado, 2) << r.errores;
    EXPECT_TRUE(apoyo::contiene(r.errores, c.mensaje)) << r.errores;
    EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
  }
  copiar("Europe/Madrid", madrid);
  copiar("zone1970.tab", tabla);
  for (const auto& a : {con_zona, con_ciudad}) {
    const apoyo::resultado r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, a, "");
    EXPECT_TRUE(r.estado == 0 || r.estado == 1) << r.errores;
    EXPECT_TRUE(apoyo::contiene(r.pantalla, "Europe/Madrid")) << r.pantalla.substr(0, 400);
  }
  if (antes)
    ::setenv("TZDIR", guardado.c_str(), 1);
  else
    ::unsetenv("TZDIR");
}

// Each refused with exit 2 and one line naming what is wrong; the edges
// just inside are taken.
TEST(FallosLectura, FechasYAlturasImposiblesSeRechazan) {
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(1);
  struct caso {
    std::vector<std::string> argumentos;
    int estado;
    const char* mensaje;
  };
  const caso casos[] = {
      {{"--lugar", "40,0", "--desde", "1582-10-05"},
       2,
       "--desde: '1582-10-05' no es un d\u00eda del calendario (tras el 1582-10-04 viene el "
       "1582-10-15)"},
      {{"--lugar", "40,0", "--desde", "1582-10-10"}, 2, "no es un d\u00eda del calendario (tras"},
      {{"--lugar", "40,0", "--desde", "1582-10-14"}, 2, "no es un d\u00eda del calendario (tras"},
      {{"--lugar", "40,0", "--desde", "1500-02-29"},
       2,
       "--desde: '1500-02-29' no es un d\u00eda del calendario (pruebe"},
      {{"--lugar", "40,0", "--desde", "1582-10-04"}, 0, ""},
      {{"--lugar", "40,0", "--desde", "1582-10-15"}, 0, ""},
      {{"--lugar", "40,0,100000000000", "--desde", "2027-03-15"}, 2, "entre -500 y 10000 metros"},
      {{"--lugar", "40,0,10000.5", "--desde", "2027-03-15"}, 2, "entre -500 y 10000 metros"},
      {{"--lugar", "40,0,-501", "--desde", "2027-03-15"}, 2, "entre -500 y 10000 metros"},
      {{"--lugar", "40,0,10000", "--desde", "2027-03-15"}, 0, ""},
      {{"--lugar", "40,0,-500", "--desde", "2027-03-15"}, 0, ""},
  };
  for (const caso& c : casos) {
    const apoyo::resultado r = apoyo::ejecutar_proceso(VISIBILIDAD_BIN, c.argumentos, "");
    const std::string que = c.argumentos[1] + " " + c.argumentos[3];
    if (c.estado == 2) {
      EXPECT_EQ(r.estado, 2) << que;
      EXPECT_EQ(r.pantalla, "") << que;
      EXPECT_TRUE(apoyo::contiene(r.errores, c.mensaje)) << que << ": " << r.errores;
      EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
    } else {
      EXPECT_NE(r.estado, 2) << que << ": " << r.errores;
    }
  }
}

// Across the calendar reform the nights go from 1582-10-04 (Julian) to
// 1582-10-15 (Gregorian), the next day: the night after the 4th is named the
// 15th, its morning too, and --desde 1582-10-15 is that very night.
TEST(FallosLectura, LaNocheTrasLaReformaEsLaDel15) {
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(1);
  auto noches = [](const char* desde, const char* cuantas) {
    const apoyo::resultado r =
        apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                                {"--lugar", "40,0", "--desde", desde, "--noches", cuantas, "--csv",
                                 "--limite-magnitud", "99", "--altura-minima", "-89"},
                                "");
    std::vector<std::string> v;  // each line's night, start and end
    std::istringstream f(r.pantalla);
    std::string linea;
    std::getline(f, linea);
    while (std::getline(f, linea)) {
      std::istringstream campos(linea);
      std::string noche, numero, cometa, inicio, fin;
      std::getline(campos, noche, ','), std::getline(campos, numero, ',');
      std::getline(campos, cometa, ','), std::getline(campos, inicio, ',');
      std::getline(campos, fin, ',');
      v.push_back(noche + " " + inicio.substr(0, 10) + " " + fin.substr(0, 10));
    }
    return v;
  };
  const std::vector<std::string> tres = noches("1582-10-04", "3");
  EXPECT_EQ(tres, (std::vector<std::string>{"1582-10-04 1582-10-04 1582-10-15",
                                            "1582-10-15 1582-10-15 1582-10-16",
                                            "1582-10-16 1582-10-16 1582-10-17"}));
  const std::vector<std::string> dos = noches("1582-10-15", "2");
  EXPECT_EQ(dos, std::vector<std::string>(tres.begin() + 1, tres.end()));
}

// From the least memory visibilidad starts with, upward: every run ends
// with its own status and, out of memory, its message; never an abort. A
// file-size limit on its standard output is a failed write: exit 3.
TEST(FallosLectura, SinMemoriaOSinEspacioTerminaConUnMensaje) {
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(50);
  apoyo::proceso_bajo_fallo p;
  p.binario = VISIBILIDAD_BIN;
  p.argumentos = {"--lugar", "40,0", "--desde", "2027-03-15", "--noches", "20"};
  if (!apoyo::con_sanitizador) {
    bool alguno_sin_memoria = false;
    for (const auto& [limite, r] : apoyo::bajo_limites_de_memoria(p, 30, 128ul << 10)) {
      EXPECT_TRUE(r.estado == 0 || r.estado == 1) << limite << ": " << r.estado << " " << r.errores;
      if (r.estado == 1 && apoyo::contiene(r.errores, "visibilidad: memoria agotada"))
        alguno_sin_memoria = true;
    }
    EXPECT_TRUE(alguno_sin_memoria);
  }
  p.limite_tamano = 4096;
  const apoyo::resultado_bajo_fallo r = apoyo::ejecutar_bajo_fallo(p);
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_TRUE(apoyo::contiene(r.errores, "visibilidad: no se puede escribir la salida"))
      << r.errores;
}

}  // namespace
