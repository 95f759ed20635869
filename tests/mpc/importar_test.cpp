// The importar_mpc command, run in this process (as a process where it is
// made to fail) on a few lines of the Minor Planet Center's one-line comet
// list (CometEls.txt of 2026 January 3).
// Expected bytes are written by hand from the number text form: a sign
// position (blank or "-"), at most 16 significant digits rounded half up (7
// for single precision) without a "0" before the point, one blank, CR LF.
#include "mpc/importar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogo/campos.h"
#include "comun/apoyo.h"
#include "sesion/archivos.h"

using namespace sesion;
using namespace catalogo;
using namespace mpc;

namespace {

using apoyo::lineas_crlf;

// clang-format off
// Real lines of the list: a long-period comet, a periodic comet with its
// number, a fragment (whose reference holds a comma), two hyperbolas, and a
// comet whose epoch is blank.
const std::string hale_bopp =
    "    CJ95O010  1997 03 30.4304  0.912227  0.994925  130.4142  281.9511   89.6364  20260103  -2.0  4.0  C/1995 O1 (Hale-Bopp)                                    MPEC 2022-S20";
const std::string encke =
    "0002P         2027 02 10.2378  0.338838  0.847233  187.2802  334.0174   11.3469  20260103  11.5  6.0  2P/Encke                                                 MPEC 2025-XC7";
const std::string biela_b =
    "0003D      b  2025 06 28.0737  0.821920  0.767857  192.2600  276.2013    7.8797  20260103  11.0  6.0  3D-B/Biela                                                76, 1135";
const std::string borisov =
    "0002I         2019 12  9.0572  1.997724  3.345952  209.2911  307.8024   44.2624  20251121  11.0  4.0  2I/Borisov                                               MPEC 2025-R69";
const std::string atlas =
    "0003I         2025 10 29.4827  1.356487  6.139686  128.0071  322.1547  175.1129  20251121  11.8  4.0  3I/ATLAS                                                 MPEC 2025-YF1";
const std::string larsen =
    "    CK04C010  2003 03 19.3321  4.349795  0.625803  315.9683  151.9549   28.8625            13.5  2.0  C/2004 C1 (Larsen)                                       MPC 51368";
// Malformed: Encke's line with a letter in q, and a line cut at column 90.
const std::string q_con_letra =
    "0002P         2027 02 10.2378  0.33883x  0.847233  187.2802  334.0174   11.3469  20260103  11.5  6.0  2P/Encke                                                 MPEC 2025-XC7";
// clang-format on
const std::string cortada = encke.substr(0, 90);

// Lines joined by LF, as the list is published.
std::string lista(const std::vector<std::string>& lineas) {
  std::string s;
  for (const std::string& l : lineas) s += l + "\n";
  return s;
}

const std::string lista_mixta = lista({hale_bopp, encke, q_con_letra, biela_b, borisov, cortada});

// The catalogue files (CP437 names).
const std::vector<std::string_view> catalogo = apoyo::nombres_del_catalogo();

using apoyo::escribir;
using apoyo::leer;
using apoyo::nombres_en_carpeta;

using apoyo::bytes_del_catalogo;

// The command in this process: these runs provoke no fault.
apoyo::resultado importar(const std::vector<std::string>& argumentos) {
  return apoyo::ejecutar_orden_en_proceso("importar_mpc", importar_mpc, argumentos);
}

using apoyo::contiene;

class ImportarMpc : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

TEST_F(ImportarMpc, EscribeLosOnceArchivosByteAByte) {
  escribir("CometEls.txt", lista_mixta);
  const auto r = importar({"CometEls.txt"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  struct esperado {
    std::string_view nombre;
    std::vector<std::string> lineas;
  };
  const std::vector<esperado> esperados = {
      {archivo_nombre, {"C/1995 O1 (Hale-Bopp)", "2P/Encke", "3D-B/Biela", "2I/Borisov"}},
      {archivo_peri, {" 130.4142 ", " 187.2802 ", " 192.26 ", " 209.2911 "}},
      {archivo_nodo, {" 281.9511 ", " 334.0174 ", " 276.2013 ", " 307.8024 "}},
      // Single precision: 89.6364 is held as 89.63639831..., seven digits 89.63640.
      {archivo_inclina, {" 89.6364 ", " 11.3469 ", " 7.8797 ", " 44.2624 "}},
      {archivo_campo_q, {" .912227 ", " .338838 ", " .82192 ", " 1.997724 "}},
      // The double nearest 0.994925 is 0.99492499999999994831 (Python's
      // decimal.Decimal(0.994925)); its sixteen digits end in ...9999|48 and
      // round down.
      {archivo_campo_e, {" .9949249999999999 ", " .847233 ", " .767857 ", " 3.345952 "}},
      {archivo_magnitud, {"-2 ", " 11.5 ", " 11 ", " 11 "}},
      {archivo_año, {" 1997 ", " 2027 ", " 2025 ", " 2019 "}},
      {archivo_mes, {" 3 ", " 2 ", " 6 ", " 12 "}},
      {archivo_dia, {" 30.4304 ", " 10.2378 ", " 28.0737 ", " 9.0572 "}},
      {archivo_tp, {"1997 3 30.4304", "2027 2 10.2378", "2025 6 28.0737", "2019 12 9.0572"}},
      // What the run does not read: K and the epoch, as the list spells them.
      {archivo_pendiente, {"4.0", "6.0", "6.0", "4.0"}},
      {archivo_epoca, {"20260103", "20260103", "20260103", "20251121"}},
  };
  for (const esperado& e : esperados) EXPECT_EQ(leer(e.nombre), lineas_crlf(e.lineas)) << e.nombre;
  // The list and the thirteen files; no temporary file is left.
  EXPECT_EQ(nombres_en_carpeta().size(), 14u);

  EXPECT_TRUE(contiene(r.errores, "l\u00ednea 3: q (columnas 31-39) no es un n\u00famero"))
      << r.errores;
  EXPECT_TRUE(contiene(r.errores, "l\u00ednea 6: tiene 90 columnas")) << r.errores;
  EXPECT_TRUE(contiene(r.pantalla,
                       "L\u00edneas le\u00eddas: 6; cometas v\u00e1lidos: 4; l\u00edneas "
                       "descartadas: 2."))
      << r.pantalla;
  EXPECT_TRUE(contiene(r.pantalla, "Cometas escritos: 4 (cat\u00e1logo)."));
  // 2I/Borisov left the solver's reach about 150 days after its perihelion of
  // 2019 December: it is the one comet that cannot be computed in the coming
  // year, whatever today is.
  EXPECT_TRUE(contiene(r.pantalla, "Aviso: 1 de los cometas escritos")) << r.pantalla;
  EXPECT_TRUE(contiene(r.errores, "no calculable: 2I/Borisov")) << r.errores;
}

// The values the program reads and drops carry the epoch (0 when the list
// gives none), the reference, and the packed designation or the slope G.
TEST_F(ImportarMpc, Elem4EnLasDosDisposiciones) {
  escribir("CometEls.txt", lista({biela_b, larsen}));
  struct caso {
    std::string disposicion;
    std::vector<std::string> lineas;
  };
  const std::vector<caso> casos = {
      {"1",
       {"\"3D-B/Biela\",\"2025 6 28.0737\",0.821920,0.767857,192.2600,276.2013,7.8797,20260103,"
        "\"76, 1135\",\"0003Db\"",
        "\"C/2004 C1 (Larsen)\",\"2003 3 19.3321\",4.349795,0.625803,315.9683,151.9549,28.8625,0,"
        "\"MPC 51368\",\"CK04C010\""}},
      {"2",
       {"\"3D-B/Biela\",20260103,\"2025 6 28.0737\",0.821920,0.767857,192.2600,276.2013,7.8797,"
        "11.0,6.0,\"76, 1135\"",
        "\"C/2004 C1 (Larsen)\",0,\"2003 3 19.3321\",4.349795,0.625803,315.9683,151.9549,28.8625,"
        "13.5,2.0,\"MPC 51368\""}},
  };
  for (const caso& c : casos) {
    const auto r = importar({"--elem4", c.disposicion, "CometEls.txt"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(leer("elem4.txt"), lineas_crlf(c.lineas)) << c.disposicion;
    EXPECT_EQ(nombres_en_carpeta(), (std::set<std::string>{"CometEls.txt", "elem4.txt"}));
  }
}

// The command's catalogue against the one that menu choices 1, 3 and 2 of
// the program make from its two "elem4.txt".
TEST_F(ImportarMpc, IgualQueLasOpcionesUnoTresYDosDelPrograma) {
  escribir("CometEls.txt", lista({hale_bopp, encke, q_con_letra, biela_b, borisov, atlas, larsen}));
  ASSERT_EQ(importar({"--elem4", "1", "CometEls.txt"}).estado, 0);
  ASSERT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "1\n").estado, 0);
  ASSERT_EQ(importar({"--elem4", "2", "CometEls.txt"}).estado, 0);
  ASSERT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "3\n").estado, 0);
  // Choice 2 goes on into the run set-up: a key, the magnitude limit, no
  // comets, and the rest of the questions.
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "2\n\n99\n0\n0\n10\n1\n2026\n1\n1\n");
  ASSERT_EQ(r.estado, 0) << r.pantalla;
  const std::vector<std::string> por_el_programa = bytes_del_catalogo();

  ASSERT_EQ(importar({"CometEls.txt"}).estado, 0);
  const std::vector<std::string> por_la_orden = bytes_del_catalogo();
  for (std::size_t k = 0; k < catalogo.size(); ++k)
    EXPECT_EQ(por_la_orden[k], por_el_programa[k]) << catalogo[k];
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/1995 O1 (Hale-Bopp)", "2P/Encke", "3D-B/Biela",
                                               "2I/Borisov", "3I/ATLAS", "C/2004 C1 (Larsen)"}));
}

// Each selection on Hale-Bopp (H -2.0, perihelion 1997-03-30), Encke (11.5,
// 2027-02-10), Biela B (11.0, 2025-06-28.07) and Borisov (11.0, 2019-12-09).
TEST_F(ImportarMpc, Seleccion) {
  escribir("CometEls.txt", lista({hale_bopp, encke, biela_b, borisov}));
  struct caso {
    std::vector<std::string> opciones;
    std::vector<std::string> nombres;
  };
  const std::vector<caso> casos = {
      {{"--h-max", "11"}, {"C/1995 O1 (Hale-Bopp)", "3D-B/Biela", "2I/Borisov"}},
      {{"--h-max", "-2"}, {"C/1995 O1 (Hale-Bopp)"}},
      {{"--perihelio-desde", "2025-06-28"}, {"2P/Encke", "3D-B/Biela"}},
      {{"--perihelio-desde", "2025-06-29"}, {"2P/Encke"}},
      {{"--perihelio-hasta", "2025-06-28"}, {"C/1995 O1 (Hale-Bopp)", "3D-B/Biela", "2I/Borisov"}},
      {{"--perihelio-hasta", "2025-06-27"}, {"C/1995 O1 (Hale-Bopp)", "2I/Borisov"}},
      {{"--perihelio-desde", "2019-01-01", "--perihelio-hasta", "2026-12-31"},
       {"3D-B/Biela", "2I/Borisov"}},
      {{"--nombre", "BIELA"}, {"3D-B/Biela"}},
      {{"--nombre", "/b"}, {"3D-B/Biela", "2I/Borisov"}},
      {{"--nombre", "/", "--h-max", "11", "--perihelio-desde", "2000-01-01"},
       {"3D-B/Biela", "2I/Borisov"}},
  };
  for (const caso& c : casos) {
    std::vector<std::string> args = c.opciones;
    args.push_back("CometEls.txt");
    const auto r = importar(args);
    EXPECT_EQ(r.estado, 0) << c.opciones[1];
    EXPECT_EQ(leer(archivo_nombre), lineas_crlf(c.nombres)) << c.opciones[1];
    EXPECT_TRUE(contiene(r.pantalla, "Dejados fuera por la selecci\u00f3n: " +
                                         std::to_string(4 - c.nombres.size()) + "."))
        << r.pantalla;
  }
}

// A name with a comma would be two values to the field lookup.
TEST_F(ImportarMpc, NombreConComaYComillas) {
  std::string linea = hale_bopp;
  linea.replace(102, 22, "C/1995 O1, \"Hale-Bopp\"");
  escribir("CometEls.txt", lista({linea}));
  const auto r = importar({"CometEls.txt"});
  ASSERT_EQ(r.estado, 0);
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/1995 O1; 'Hale-Bopp'"}));
  EXPECT_TRUE(contiene(r.errores, "l\u00ednea 1: el nombre")) << r.errores;
}

// The list's names in the catalogue's code page, whatever the list's
// encoding: "\u00f1" of UTF-8 and of Latin-1 (the byte F1) alike as CP437's A4;
// "\u0160", which CP437 lacks, as "S", counted in the summary; then the
// comet is found by its name with and without the accent.
TEST_F(ImportarMpc, NombresEnLaPaginaDeCodigosDelCatalogo) {
  auto con_nombre = [](std::string l, const std::string& nombre) {
    return l.replace(102, 56, nombre + std::string(56 - nombre.size(), ' '));
  };
  escribir("CometEls.txt", lista({con_nombre(hale_bopp, "C/2025 A1 (Mu\u00f1oz)"),
                                  con_nombre(encke, "C/2025 A2 (Mu\xf1oz)"),
                                  con_nombre(borisov, "C/2024 Q2 (\u010capek-\u0160olc)")}));
  const auto r = importar({"CometEls.txt"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/2025 A1 (Mu\xa4oz)", "C/2025 A2 (Mu\xa4oz)",
                                               "C/2024 Q2 (Capek-Solc)"}));
  EXPECT_TRUE(contiene(r.pantalla, "no tiene, escritas sin acento o como '?': 2.")) << r.pantalla;
  for (const char* buscado : {"MU\u00d1OZ", "mu\u00f1oz", "munoz"}) {
    const auto v = apoyo::ejecutar_proceso(
        VISIBILIDAD_BIN, {"--lugar", "40,0", "--desde", "2027-01-15", "--cometa", buscado, "--csv"},
        "");
    EXPECT_TRUE(contiene(v.errores,
                         "nombra 2 cometas: 1 (C/2025 A1 (Mu\u00f1oz)), 2 (C/2025 "
                         "A2 (Mu\u00f1oz))"))
        << buscado << ": " << v.errores;
  }
}

// An epoch of eight digits that is no day of the calendar is left blank,
// said with its line; the comet is written, and so is the next one's epoch.
TEST_F(ImportarMpc, EpocaQueNoEsFechaSeDejaEnBlanco) {
  std::string mala = encke;
  mala.replace(81, 8, "20261399");
  escribir("CometEls.txt", lista({hale_bopp, mala, biela_b}));
  const auto r = importar({"CometEls.txt"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(contiene(r.errores,
                       "l\u00ednea 2: la \u00e9poca (columnas 82-89) \"20261399\" no es una "
                       "fecha AAAAMMDD; se deja en blanco\n"))
      << r.errores;
  EXPECT_EQ(leer(archivo_epoca), lineas_crlf({"20260103", "", "20260103"}));
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/1995 O1 (Hale-Bopp)", "2P/Encke", "3D-B/Biela"}));
}

// Lines refused for their form, each with the part of its message that
// names the fault.
TEST_F(ImportarMpc, LineasRechazadas) {
  auto con = [](std::string l, std::size_t columna, const std::string& texto) {
    return l.replace(columna - 1, texto.size(), texto);
  };
  struct caso {
    std::string linea;
    std::string motivo;
  };
  const std::vector<caso> casos = {
      {"", "tiene 0 columnas"},
      {con(encke, 23, "10,2378"),
       "el d\u00eda del perihelio (columnas 23-29) no es un n\u00famero"},
      {con(encke, 20, "o2"), "el mes del perihelio (columnas 20-21) no es un n\u00famero"},
      {con(encke, 20, "13"), "el mes del perihelio no est\u00e1 entre 1 y 12"},
      {con(encke, 42, "-.847233"), "e es negativa"},
      {con(encke, 31, " 0.000000"), "q no es mayor que 0"},
      {con(encke, 92, "11.5x"), "la columna 96 debe estar en blanco"},
      {con(encke, 82, "2026013 "), "la \u00e9poca (columnas 82-89) no es un n\u00famero"},
      {con(encke, 103, "        "), "no tiene nombre"},
      {con(encke, 60, "\t"), "car\u00e1cter de control en la columna 60"},
      {con(encke, 52, "1.2.3   "), "el argumento del perihelio (columnas 52-59) no es"},
      {con(encke, 72, "181.3469"), "la inclinaci\u00f3n no est\u00e1 entre 0 y 180"},
      {con(encke, 62, "-34.0174"), "el nodo no est\u00e1 entre 0 y 360"},
      {con(encke, 52, "387.2802"), "el argumento del perihelio no est\u00e1 entre 0 y 360"},
  };
  for (const caso& c : casos) {
    escribir("CometEls.txt", lista({hale_bopp, c.linea}));
    const auto r = importar({"CometEls.txt"});
    EXPECT_EQ(r.estado, 0);
    EXPECT_TRUE(contiene(r.errores, "l\u00ednea 2: " + c.motivo)) << r.errores;
    EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/1995 O1 (Hale-Bopp)"})) << c.motivo;
  }
}

// Lines ended by CR LF read like lines ended by LF; so does a last line
// without a line end.
TEST_F(ImportarMpc, FinesDeLinea) {
  for (const std::string& bytes : {hale_bopp + "\r\n" + encke + "\r\n", hale_bopp + "\n" + encke}) {
    escribir("CometEls.txt", bytes);
    const auto r = importar({"CometEls.txt"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // No line refused (the one note may be the old epoch's warning).
    EXPECT_FALSE(contiene(r.errores, "l\u00ednea")) << r.errores;
    EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"C/1995 O1 (Hale-Bopp)", "2P/Encke"}));
  }
}

// 3I/ATLAS (perihelion 2025-10-29.48, e 6.14) stays within the solver's
// reach for some 54 days either side of perihelion; 2I/Borisov (perihelion
// 2019-12-09) left it in 2020.
TEST_F(ImportarMpc, CalculableDejaFueraLoQueTerminariaLaCorrida) {
  escribir("CometEls.txt", lista({borisov, atlas}));
  const auto r = importar({"--calculable", "2025-10-01:2025-12-15", "CometEls.txt"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"3I/ATLAS"}));
  EXPECT_TRUE(contiene(r.pantalla, "Dejados fuera por --calculable 2025-10-01:2025-12-15: 1"))
      << r.pantalla;
  EXPECT_TRUE(contiene(r.errores, "fuera por --calculable: 2I/Borisov")) << r.errores;
  EXPECT_FALSE(contiene(r.pantalla, "Aviso:"));

  // The same span outside perihelion leaves out both: nothing is written.
  const auto lejos = importar({"--calculable", "2027-01-01:2027-12-31", "CometEls.txt"});
  EXPECT_EQ(lejos.estado, 1);
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"3I/ATLAS"}));
}

// A run over the span, menu choice 4: a key, magnitude limit 99, the comet
// count, 76 dates a day apart from 2025-10-01, the whole sky.
std::string corrida_octubre_a_diciembre(int cometas) {
  return "4\n\n99\n" + std::to_string(cometas) + "\n76\n1\n1\n2025\n10\n1\n";
}

TEST_F(ImportarMpc, LaCorridaDeLosCalculablesNoSeDetiene) {
  escribir("CometEls.txt", lista({borisov, atlas, encke}));
  ASSERT_EQ(importar({"--calculable", "2025-10-01:2025-12-15", "CometEls.txt"}).estado, 0);
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, corrida_octubre_a_diciembre(2));
  EXPECT_EQ(r.estado, 0);
  EXPECT_FALSE(contiene(r.pantalla, "FUERA DE LIMITE")) << r.pantalla;
  EXPECT_TRUE(contiene(r.pantalla, "3I/ATLAS"));
  EXPECT_TRUE(contiene(r.pantalla, "2P/Encke"));

  // Without the option Borisov comes first and the run ends at it.
  ASSERT_EQ(importar({"CometEls.txt"}).estado, 0);
  const auto todos = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, corrida_octubre_a_diciembre(3));
  EXPECT_TRUE(contiene(todos.pantalla, "FUERA DE LIMITE")) << todos.pantalla;
  EXPECT_FALSE(contiene(todos.pantalla, "3I/ATLAS"));
}

// Hale-Bopp's orbit thirty years after perihelion with e made exactly 1 and
// 1.05. The run replaces e = 1 by the single-precision 0.999999, which the
// bisection of Kepler's equation solves at any time; e = 1.05 has long left
// the reach of the near-parabolic series, and the run ends at it.
TEST_F(ImportarMpc, ParabolaExactaSiempreCalculable) {
  std::string parabola = hale_bopp, hiperbola = hale_bopp;
  parabola.replace(41, 8, "1.000000");
  hiperbola.replace(41, 8, "1.050000");
  escribir("CometEls.txt", lista({hiperbola, parabola}));
  const auto r = importar({"--calculable", "2027-01-01:2027-12-31", "CometEls.txt"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(leer(archivo_campo_e), lineas_crlf({" 1 "}));
  // A run over the catalogue's comets at one date, 2027 June 1.
  auto un_dia = [](int cometas) {
    return "4\n\n99\n" + std::to_string(cometas) + "\n1\n1\n1\n2027\n6\n1\n";
  };
  EXPECT_FALSE(contiene(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, un_dia(1)).pantalla, "FUERA"));

  ASSERT_EQ(importar({"CometEls.txt"}).estado, 0);
  EXPECT_TRUE(
      contiene(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, un_dia(2)).pantalla, "FUERA DE LIMITE"));
}

// Nothing is replaced when there is no comet to write or the list cannot be
// read.
TEST_F(ImportarMpc, SinCometasElCatalogoQuedaIntacto) {
  apoyo::catalogo_viejo();
  std::filesystem::create_directory("carpeta");
  escribir("vacia.txt", "");
  escribir("mala.txt", lista({q_con_letra, cortada}));
  escribir("CometEls.txt", lista({hale_bopp, encke}));
  const std::set<std::string> antes = nombres_en_carpeta();
  const std::vector<std::string> bytes_antes = bytes_del_catalogo();
  struct caso {
    std::vector<std::string> argumentos;
    int estado;
  };
  const std::vector<caso> casos = {
      {{"no_existe.txt"}, 3},
      {{"carpeta"}, 3},
      {{"vacia.txt"}, 1},
      {{"mala.txt"}, 1},
      {{"--nombre", "Halley", "CometEls.txt"}, 1},
      {{"--elem4", "1", "mala.txt"}, 1},
  };
  for (const caso& c : casos) {
    const auto r = importar(c.argumentos);
    EXPECT_EQ(r.estado, c.estado) << c.argumentos.back();
    EXPECT_EQ(bytes_del_catalogo(), bytes_antes) << c.argumentos.back();
    EXPECT_EQ(nombres_en_carpeta(), antes) << c.argumentos.back();
  }
}

// A folder where the new files cannot be made: the old ones stay.
TEST_F(ImportarMpc, CarpetaDeSoloLecturaNoPierdeElCatalogo) {
  apoyo::catalogo_viejo();
  escribir("CometEls.txt", lista({hale_bopp}));
  const std::vector<std::string> bytes_antes = bytes_del_catalogo();
  apoyo::carpeta_de_solo_lectura();
  const auto r = apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"CometEls.txt"}, "", true);
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "no se pueden escribir los archivos")) << r.errores;
  EXPECT_EQ(bytes_del_catalogo(), bytes_antes);
}

TEST_F(ImportarMpc, LineaDeOrdenes) {
  escribir("CometEls.txt", lista({hale_bopp}));
  const auto ayuda = importar({"--help"});
  EXPECT_EQ(ayuda.estado, 0);
  EXPECT_TRUE(contiene(ayuda.pantalla, "Uso: importar_mpc [opciones] [LISTA]"));
  const std::vector<std::vector<std::string>> erroneas = {
      {"--h-max", "once", "CometEls.txt"},
      {"--perihelio-desde", "2025-02-30", "CometEls.txt"},
      {"--calculable", "2027-12-31:2027-01-01", "CometEls.txt"},
      {"--calculable", "2027-01-01", "CometEls.txt"},
      {"--elem4", "3", "CometEls.txt"},
      {"--otra", "CometEls.txt"},
      {"CometEls.txt", "otra.txt"},
      {"CometEls.txt", "--nombre"},
  };
  for (const auto& args : erroneas) {
    const auto r = importar(args);
    EXPECT_EQ(r.estado, 2) << (args.empty() ? "" : args[0]);
    EXPECT_TRUE(contiene(r.errores, "importar_mpc --help"));
  }
  EXPECT_EQ(nombres_en_carpeta(), (std::set<std::string>{"CometEls.txt"}));
}

}  // namespace
