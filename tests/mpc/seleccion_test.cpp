// importar_mpc's selection by the magnitude a comet will reach, the files it
// keeps beside the catalogue (each comet's K and epoch), the list it reads
// when none is named, and its warning of an old list.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogo/campos.h"
#include "comun/apoyo.h"

using namespace sesion;
using namespace catalogo;

namespace {

using apoyo::contiene;
using apoyo::escribir;
using apoyo::leer;
using apoyo::lineas_crlf;

// Every test of this binary runs without a stored list of its own user: the
// stored copy is looked for in a folder that does not exist, unless a test
// points XDG_DATA_HOME elsewhere.
class sin_lista_guardada : public ::testing::Environment {
 public:
  void SetUp() override { ::setenv("XDG_DATA_HOME", "/nonexistent/efemerides-pruebas", 1); }
};
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new sin_lista_guardada);

apoyo::resultado importar(const std::vector<std::string>& argumentos,
                          const std::string& entrada = "") {
  return apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, argumentos, entrada);
}

// clang-format off
const std::string encke =
    "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  20260103  11.5  6.0  2P/Encke                                                 MPEC 2025-XC7";
const std::string hale_bopp =
    "    CJ95O010  1997 03 30.4304  0.912227  0.994925  130.4142  281.9511   89.6364  20260103  -2.0  4.0  C/1995 O1 (Hale-Bopp)                                    MPEC 2022-S20";
// clang-format on

// `linea` with columns [primera, primera + texto.size()) replaced.
std::string con(std::string linea, std::size_t primera, const std::string& texto) {
  return linea.replace(primera - 1, texto.size(), texto);
}

// One row of tests/mpc/seleccion/seleccion_pyephem.csv (PyEphem).
struct brillo_de_referencia {
  std::string desde, hasta;
  double minima_14_9, minima_15_1;  // the least magnitude, elongation limit 14.9 and 15.1
  std::string linea;
};

std::vector<brillo_de_referencia> leer_brillos() {
  std::ifstream f(EFEMERIDES_FUENTES "/tests/mpc/seleccion/seleccion_pyephem.csv");
  std::vector<brillo_de_referencia> filas;
  std::string l;
  std::getline(f, l);
  while (std::getline(f, l)) {
    std::vector<std::string> campos;
    std::size_t ini = 0;
    for (int k = 0; k < 4; ++k) {
      const std::size_t coma = l.find(',', ini);
      campos.push_back(l.substr(ini, coma - ini));
      ini = coma + 1;
    }
    filas.push_back(
        {campos[0], campos[1], std::stod(campos[2]), std::stod(campos[3]), l.substr(ini)});
  }
  return filas;
}

std::string texto(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", v);
  return t;
}

// A comet is kept with a limit just fainter than the brightest it gets in
// the span, and left out with a limit just brighter: both sides of the
// limit, for slopes K of 2, 4, 6 and 8, near perihelion and far from it.
TEST(MagnitudMax, AmbosLadosDelLimiteComoPyEphem) {
  const std::vector<brillo_de_referencia> filas = leer_brillos();
  ASSERT_EQ(filas.size(), 5u);
  constexpr double margen = 0.05;  // magnitudes: the run's Sun and PyEphem's differ by far less
  for (const brillo_de_referencia& b : filas) {
    apoyo::carpeta_temporal carpeta;
    escribir("CometEls.txt", b.linea + "\n");
    const std::string periodo = b.desde + ":" + b.hasta;
    const auto dentro =
        importar({"--magnitud-max", texto(std::max(b.minima_14_9, b.minima_15_1) + margen),
                  "--periodo", periodo, "CometEls.txt"});
    EXPECT_EQ(dentro.estado, 0) << b.linea.substr(102, 30) << periodo << dentro.pantalla;
    const auto fuera =
        importar({"--magnitud-max", texto(std::min(b.minima_14_9, b.minima_15_1) - margen),
                  "--periodo", periodo, "CometEls.txt"});
    EXPECT_EQ(fuera.estado, 1) << b.linea.substr(102, 30) << periodo << fuera.pantalla;
    EXPECT_TRUE(contiene(fuera.pantalla, "Dejados fuera por la selecci\u00f3n: 1."))
        << fuera.pantalla;
  }
}

// The limits combine: --h-max keeps Hale-Bopp (H -2), which is far too
// faint in 2027 (about 23.7) for --magnitud-max 20; Encke (H 11.5) reaches
// about 3.9 in February 2027.
TEST(MagnitudMax, SeCombinaConLosOtrosLimites) {
  apoyo::carpeta_temporal carpeta;
  escribir("CometEls.txt", hale_bopp + "\n" + encke + "\n");
  struct caso {
    std::vector<std::string> argumentos;
    std::vector<std::string> nombres;
  } casos[] = {
      {{"--h-max", "5"}, {"C/1995 O1 (Hale-Bopp)"}},
      {{"--magnitud-max", "20", "--periodo", "2027-01-01:2027-03-31"}, {"2P/Encke"}},
      {{"--magnitud-max", "25", "--periodo", "2027-01-01:2027-03-31"},
       {"C/1995 O1 (Hale-Bopp)", "2P/Encke"}},
      {{"--magnitud-max", "25", "--periodo", "2027-01-01:2027-03-31", "--nombre", "hale"},
       {"C/1995 O1 (Hale-Bopp)"}},
  };
  for (caso& c : casos) {
    c.argumentos.push_back("CometEls.txt");
    const auto r = importar(c.argumentos);
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(leer(archivo_nombre), lineas_crlf(c.nombres)) << c.argumentos[0];
  }
  EXPECT_EQ(importar({"--h-max", "5", "--magnitud-max", "20", "--periodo", "2027-01-01:2027-03-31",
                      "CometEls.txt"})
                .estado,
            1);
}

TEST(MagnitudMax, LineaDeOrdenesErronea) {
  apoyo::carpeta_temporal carpeta;
  escribir("CometEls.txt", encke + "\n");
  apoyo::catalogo_viejo();
  const std::vector<std::string> antes = apoyo::bytes_del_catalogo();
  struct caso {
    std::vector<std::string> argumentos;
    std::string motivo;
  } casos[] = {
      {{"--periodo", "2027-01-01:2027-03-31", "CometEls.txt"}, "--periodo va con --magnitud-max"},
      {{"--magnitud-max", "brillante", "CometEls.txt"}, "--magnitud-max"},
      {{"--magnitud-max", "9", "--periodo", "2027-03-31:2027-01-01", "CometEls.txt"}, "--periodo"},
      {{"--url", "https://127.0.0.1/CometEls.txt", "CometEls.txt"}, "--url va con --descargar"},
      {{"--descargar", "--url", "ftp://127.0.0.1/CometEls.txt"}, "no es una direcci\u00f3n http"},
      {{"--descargar", "CometEls.txt"}, "sobra el argumento 'CometEls.txt'"},
  };
  for (const caso& c : casos) {
    const auto r = importar(c.argumentos);
    EXPECT_EQ(r.estado, 2) << c.motivo;
    EXPECT_TRUE(contiene(r.errores, c.motivo)) << r.errores;
  }
  EXPECT_EQ(apoyo::bytes_del_catalogo(), antes);
}

// K and the epoch go beside the catalogue, in its order, as the list spells
// them; a blank K is an empty line (and K = 4 for the selection), a blank H
// refuses the line: it is not a magnitude of 0.
TEST(Laterales, KYEpocaEnBlanco) {
  apoyo::carpeta_temporal carpeta;
  const std::string sin_k = con(encke, 97, "    ");
  const std::string sin_epoca = con(hale_bopp, 82, "        ");
  const std::string sin_h = con(encke, 92, "    ");
  escribir("CometEls.txt", sin_k + "\n" + sin_h + "\n" + sin_epoca + "\n");
  const auto r = importar({"CometEls.txt"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(
      contiene(r.errores, "l\u00ednea 2: H (columnas 92-95) est\u00e1 en blanco; se descarta"))
      << r.errores;
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"2P/Encke", "C/1995 O1 (Hale-Bopp)"}));
  EXPECT_EQ(leer(archivo_pendiente), lineas_crlf({"", "4.0"}));
  EXPECT_EQ(leer(archivo_epoca), lineas_crlf({"20260103", ""}));
  EXPECT_EQ(leer(archivo_magnitud), lineas_crlf({" 11.5 ", "-2 "}));
}

// The two files go with the catalogue through the one replace: a failed
// write leaves all thirteen as they were.
TEST(Laterales, SeReemplazanConElCatalogo) {
  apoyo::carpeta_temporal carpeta;
  escribir("CometEls.txt", encke + "\n");
  apoyo::catalogo_viejo();
  escribir(archivo_pendiente, "viejo\r\n");
  escribir(archivo_epoca, "viejo\r\n");
  // A folder in the way of the epoch file's target: the set cannot be replaced.
  std::filesystem::remove(std::string(archivo_epoca));
  std::filesystem::create_directory(std::string(archivo_epoca));
  const auto r = importar({"CometEls.txt"});
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_EQ(leer(archivo_pendiente), "viejo\r\n");
  for (const std::string& b : apoyo::bytes_del_catalogo()) EXPECT_EQ(b, "viejo\r\n");
}

// The list on standard input ("-") gives the catalogue the named file gives.
TEST(ListaLeida, EntradaEstandar) {
  apoyo::carpeta_temporal carpeta;
  escribir("CometEls.txt", hale_bopp + "\n" + encke + "\n");
  ASSERT_EQ(importar({"CometEls.txt"}).estado, 0);
  const std::vector<std::string> de_archivo = apoyo::bytes_del_catalogo();
  const std::string pendiente = leer(archivo_pendiente);
  apoyo::catalogo_viejo();
  const auto r = importar({"-"}, hale_bopp + "\n" + encke + "\n");
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(apoyo::bytes_del_catalogo(), de_archivo);
  EXPECT_EQ(leer(archivo_pendiente), pendiente);
  EXPECT_FALSE(contiene(r.errores, "se lee la lista")) << r.errores;
}

// Without a named list: the stored copy when there is one, else the list
// shipped with the program; stderr says which.
TEST(ListaLeida, GuardadaOLaQueAcompana) {
  apoyo::carpeta_temporal carpeta;
  const std::filesystem::path datos = carpeta.ruta() / "datos";
  ::setenv("XDG_DATA_HOME", datos.c_str(), 1);
  const auto propia = importar({"--designacion", "2P"});
  EXPECT_EQ(propia.estado, 0) << propia.errores;
  EXPECT_TRUE(contiene(propia.errores, "se lee la lista que acompa\u00f1a al programa"))
      << propia.errores;
  std::filesystem::create_directories(datos / "efemerides" / "descargas");
  apoyo::escribir_bytes(datos / "efemerides" / "descargas" / "CometEls.txt", hale_bopp + "\n");
  const auto guardada = importar({});
  ::setenv("XDG_DATA_HOME", "/nonexistent/efemerides-pruebas", 1);
  EXPECT_EQ(guardada.estado, 0) << guardada.errores;
  EXPECT_TRUE(contiene(guardada.errores,
                       "se lee la lista guardada '" +
                           (datos / "efemerides" / "descargas" / "CometEls.txt").string()))
      << guardada.errores;
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/1995 O1 (Hale-Bopp)"}));
}

// The download's old place, $XDG_DATA_HOME/efemerides/CometEls.txt, which an
// earlier install into ~/.local also filled with the shipped list: a
// download found there moves, with its time, to descargas/ and is read; the
// shipped list's bytes there are the install's, stay, and are not read as a
// stored copy; a download already in descargas/ is never replaced.
TEST(ListaLeida, UnaDescargaDeAntesSeMueveLaDeUnaInstalacionNo) {
  namespace fs = std::filesystem;
  const std::string propia = apoyo::leer_bytes(fs::path(EFEMERIDES_FUENTES) / "datos/CometEls.txt");
  struct caso {
    const char* que;
    std::string vieja, nueva;  // the files' bytes; empty: none
    std::string leida;         // the list read: "vieja", "nueva" or "propia"
  } casos[] = {
      {"a download in the old place", hale_bopp + "\n", "", "vieja"},
      {"the shipped list in the old place", propia, "", "propia"},
      {"downloads in both places", hale_bopp + "\n", encke + "\n", "nueva"},
  };
  for (const caso& c : casos) {
    apoyo::carpeta_temporal carpeta;
    const fs::path efemerides = carpeta.ruta() / "datos" / "efemerides";
    const fs::path vieja = efemerides / "CometEls.txt",
                   nueva = efemerides / "descargas" / "CometEls.txt";
    fs::create_directories(efemerides);
    const auto hace_un_año = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    if (!c.vieja.empty()) {
      apoyo::escribir_bytes(vieja, c.vieja);
      fs::last_write_time(vieja, hace_un_año);
    }
    if (!c.nueva.empty()) {
      fs::create_directories(nueva.parent_path());
      apoyo::escribir_bytes(nueva, c.nueva);
    }
    ::setenv("XDG_DATA_HOME", (carpeta.ruta() / "datos").c_str(), 1);
    const auto r = importar({"--designacion", "2P", "--designacion", "C/1995 O1"});
    ::setenv("XDG_DATA_HOME", "/nonexistent/efemerides-pruebas", 1);
    EXPECT_EQ(r.estado, 0) << c.que << r.errores;
    const std::string leida = std::string(c.leida);
    if (leida == "propia") {
      EXPECT_TRUE(contiene(r.errores, "se lee la lista que acompa\u00f1a al programa"))
          << r.errores;
      EXPECT_EQ(apoyo::leer_bytes(vieja), propia) << c.que;
      EXPECT_FALSE(fs::exists(nueva)) << c.que;
      continue;
    }
    EXPECT_TRUE(contiene(r.errores, "se lee la lista guardada '" + nueva.string() + "'"))
        << c.que << r.errores;
    EXPECT_EQ(leer(archivo_nombre),
              lineas_crlf({leida == "vieja" ? "C/1995 O1 (Hale-Bopp)" : "2P/Encke"}))
        << c.que;
    if (leida == "vieja") {
      EXPECT_FALSE(fs::exists(vieja)) << c.que;
      EXPECT_EQ(apoyo::leer_bytes(nueva), c.vieja) << c.que;
      EXPECT_EQ(fs::last_write_time(nueva), hace_un_año) << c.que;  // If-Modified-Since from it
    } else {
      EXPECT_EQ(apoyo::leer_bytes(vieja), c.vieja) << c.que;
      EXPECT_EQ(apoyo::leer_bytes(nueva), c.nueva) << c.que;
    }
  }
}

// AAAAMMDD of today plus `dias`.
std::string dia_relativo(int dias) {
  using namespace std::chrono;
  const year_month_day f(floor<days>(system_clock::now()) + days(dias));
  char t[16];
  std::snprintf(t, sizeof t, "%04d%02u%02u", int(f.year()), unsigned(f.month()), unsigned(f.day()));
  return t;
}

// The warning names the newest epoch of the list, not the first: one old
// comet in a list of this month says nothing. After --osculacion it judges
// the date the orbits are written at: nothing for today's, however old the
// list.
TEST(ListaVieja, AvisoPasados60Dias) {
  apoyo::carpeta_temporal carpeta;
  struct caso {
    std::vector<int> dias;  // each comet's epoch, days from today
    bool aviso;
  } casos[] = {
      {{0}, false}, {{-60}, false}, {{-400, -3}, false}, {{-61}, true}, {{-400, -90}, true}};
  for (const caso& c : casos) {
    std::string lista;
    for (int d : c.dias) lista += con(encke, 82, dia_relativo(d)) + "\n";
    escribir("CometEls.txt", lista);
    const auto r = importar({"CometEls.txt"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::string e = dia_relativo(c.dias.back());
    const std::string aviso = "importar_mpc: aviso: la \u00e9poca m\u00e1s reciente de la lista, " +
                              e.substr(0, 4) + "-" + e.substr(4, 2) + "-" + e.substr(6, 2) +
                              ", es de hace " + std::to_string(-c.dias.back()) + " d\u00edas\n";
    EXPECT_EQ(contiene(r.errores, aviso), c.aviso) << r.errores;
    EXPECT_EQ(contiene(r.errores, "aviso: --descargar trae la lista de hoy"), c.aviso) << r.errores;
    const auto hoy = importar({"--osculacion", "hoy", "CometEls.txt"});
    ASSERT_EQ(hoy.estado, 0) << hoy.errores;
    EXPECT_FALSE(contiene(hoy.errores, "aviso")) << hoy.errores;
  }
  const std::string antes = dia_relativo(-90);
  const std::string fecha =
      antes.substr(0, 4) + "-" + antes.substr(4, 2) + "-" + antes.substr(6, 2);
  const auto r = importar({"--osculacion", fecha, "CometEls.txt"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "importar_mpc: aviso: --osculacion " + fecha +
                                      " escribe \u00f3rbitas de hace 90 d\u00edas\n"
                                      "importar_mpc: aviso: --osculacion hoy las lleva a hoy bajo "
                                      "los planetas\n"))
      << r.errores;
}

}  // namespace
