// The command as a user meets it: observation files written from a known
// law for an elliptic, a parabolic and a hyperbolic comet, the law found
// again within its stated errors; the short span; the bad inputs; the
// catalogue corrected all at once or not at all.
#include "observaciones/observaciones.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogo/lectura_catalogo.h"
#include "comun/apoyo.h"
#include "observaciones/apoyo_observaciones.h"

namespace {

using namespace prueba_obs;
using namespace observaciones;
using apoyo::contiene;

struct salida_orden {
  int estado;
  std::string salida, errores;
};

salida_orden observaciones_con(const std::vector<std::string>& argumentos) {
  std::ostringstream salida, errores;
  int estado = observaciones::observaciones(argumentos, salida, errores);
  return {estado, salida.str(), errores.str()};
}

std::vector<std::string> campos(const std::string& linea) {
  std::vector<std::string> c;
  std::stringstream s(linea);
  for (std::string x; std::getline(s, x, ',');) c.push_back(x);
  if (!linea.empty() && linea.back() == ',') c.push_back("");
  return c;
}

// The CSV as one map per line, by the header's names.
std::vector<std::map<std::string, std::string>> filas(const std::string& csv) {
  std::stringstream s(csv);
  std::string l;
  std::getline(s, l);
  const std::vector<std::string> cabecera = campos(l);
  std::vector<std::map<std::string, std::string>> f;
  while (std::getline(s, l)) {
    std::vector<std::string> c = campos(l);
    std::map<std::string, std::string> m;
    for (std::size_t i = 0; i < cabecera.size() && i < c.size(); ++i) m[cabecera[i]] = c[i];
    f.push_back(m);
  }
  return f;
}

double num(const std::map<std::string, std::string>& f, const std::string& c) {
  return std::stod(f.at(c));
}

// 2P/Encke as the MPC's list of 2026 January 3 gives it.
const cometa_prueba encke{"2P/Encke", "  2", 187.2802, 334.0174, 11.3469, 0.847233,
                          0.338838,   11.5,  2027,     2,        10.2378};

// The three comets, gathered when first asked for: they are defined in
// another file, whose initialisation need not come before this one's.
const std::vector<cometa_prueba>& tres() {
  static const std::vector<cometa_prueba> t = {eliptico, parabolico, hiperbolico};
  return t;
}

TEST(Observaciones, RecuperaLaLeyDeCadaTramoEnTresOrbitas) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo(tres(), "10.0");
  const ley antes{8.0, 4.0}, despues{8.6, 3.0};
  for (int numero = 1; numero <= 3; ++numero) {
    const cometa_prueba& c = tres()[std::size_t(numero) - 1];
    apoyo::escribir_bytes("obs.icq", observaciones_de(c, numero, antes, despues));
    salida_orden r = observaciones_con(
        {"--cometa", std::to_string(numero), "--csv", "--residuos", "res.csv", "obs.icq"});
    ASSERT_EQ(r.estado, 0) << c.nombre << r.errores;
    EXPECT_TRUE(contiene(r.errores, "no son un registro ICQ")) << r.errores;
    const auto f = filas(r.salida);
    ASSERT_EQ(f.size(), 2u) << r.salida;
    for (const auto& fila : f) {
      const ley l = fila.at("tramo") == "antes" ? antes : despues;
      SCOPED_TRACE(c.nombre + " " + fila.at("tramo"));
      EXPECT_EQ(fila.at("cometa"), c.nombre);
      EXPECT_EQ(fila.at("n_fijo"), "no");
      EXPECT_NEAR(num(fila, "h"), l.h, 3 * num(fila, "h_error"));
      EXPECT_NEAR(num(fila, "n"), l.n, 3 * num(fila, "n_error"));
      EXPECT_EQ(fila.at("k"), fila.at("n"));  // the K of 2.5 K log r is n
      // Errors small enough to mean something: far from the Sun (Rankin's
      // q = 1.95 AU) H lies an extrapolation away.
      EXPECT_LT(num(fila, "h_error"), 0.4);
      EXPECT_LT(num(fila, "n_error"), 0.4);
      EXPECT_LT(num(fila, "rms"), 0.4);  // the noise, 0.25, once the outliers are out
      EXPECT_GT(num(fila, "r_max"), num(fila, "r_min"));
    }
    // Every record has its line; the outliers are rejected, the marks and
    // the CCD values left out, and a second value of a night is part of a mean.
    std::map<std::string, int> usos;
    for (const auto& fila : filas(apoyo::leer_bytes("res.csv"))) {
      ++usos[fila.at("usada")];
      const std::string& usada = fila.at("usada");
      if (usada == "si") {
        EXPECT_LT(std::fabs(num(fila, "residuo")), 1.2);
      }
      if (fila.at("marca") == "[") {
        EXPECT_EQ(usada, "limite");
      }
      if (fila.at("marca") == ":") {
        EXPECT_EQ(usada, "incierta");
      }
      if (fila.at("metodo") == "C") {
        EXPECT_EQ(usada, "metodo");
      }
      if (usada == "si" || usada == "rechazada") {
        EXPECT_NEAR(num(fila, "magnitud_reducida"),
                    num(fila, "magnitud") - 5 * std::log10(num(fila, "delta")), 0.002);
      }
    }
    EXPECT_GE(usos["rechazada"], 6) << c.nombre;  // 2.5-magnitude outliers: 1 in 20 of 150
    EXPECT_GT(usos["limite"], 0);
    EXPECT_GT(usos["incierta"], 0);
    EXPECT_GT(usos["metodo"], 0);
  }
}

TEST(Observaciones, LaTablaDiceCadaTramoYLasInciertasSeAjustanSiSePiden) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo(tres(), "10.0");
  apoyo::escribir_bytes("obs.icq", observaciones_de(hiperbolico, 3, {8, 4}, {8.6, 3}));
  salida_orden r = observaciones_con({"obs.icq"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(contiene(r.salida, "C/2025 V2 (Rankin) (cometa 3, perihelio 2027-03-22)"))
      << r.salida;
  EXPECT_TRUE(contiene(r.salida, "\nantes  ")) << r.salida;
  EXPECT_TRUE(contiene(r.salida, "\ndespu\u00e9s")) << r.salida;
  salida_orden todo = observaciones_con({"--tramo", "todo", "--inciertas", "--csv", "obs.icq"});
  ASSERT_EQ(todo.estado, 0) << todo.errores;
  const auto f = filas(todo.salida);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].at("tramo"), "todo");
  salida_orden sin = observaciones_con({"--tramo", "todo", "--csv", "obs.icq"});
  EXPECT_GT(num(f[0], "valores"), num(filas(sin.salida)[0], "valores"));  // the ":" values
}

// Each record's Delta and r are visibilidad's at that instant: two-body
// without "epoca.txt", the orbit carried under the planets with it.
TEST(Observaciones, DeltaYRSonLosDeVisibilidadEnElInstante) {
  double delta[2] = {0, 0};
  for (const bool con_epoca : {false, true}) {
    SCOPED_TRACE(con_epoca ? "con epoca.txt" : "sin epoca.txt");
    apoyo::carpeta_temporal carpeta;
    escribir_catalogo(tres(), "4.0");
    if (con_epoca) apoyo::escribir_bytes("epoca.txt", apoyo::lineas_crlf({"", "", "20250101"}));
    apoyo::escribir_bytes("obs.icq", observaciones_de(hiperbolico, 3, {8, 4}, {8.6, 3}));
    salida_orden r = observaciones_con({"--cometa", "3", "--residuos", "res.csv", "obs.icq"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(contiene(r.salida, "\u00f3rbita bajo los planetas"), con_epoca) << r.salida;
    const auto res = filas(apoyo::leer_bytes("res.csv"));
    ASSERT_FALSE(res.empty());
    // The first record, 2026-10-23 at 19:12 UT (0.8 of the day): a step of
    // 48 minutes from 0 h falls on it.
    const auto& primera = res.front();
    ASSERT_EQ(primera.at("fecha"), "2026-10-23");
    apoyo::resultado v = apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                                                 {"--lugar", "0,0", "--cometa", "3", "--paso", "48",
                                                  "--todo", "--desde", "2026-10-23", "--csv"},
                                                 "");
    ASSERT_EQ(v.estado, 0) << v.errores;
    bool hallada = false;
    for (const auto& l : filas(v.pantalla)) {
      if (l.at("utc") != "2026-10-23T19:12:00Z") continue;
      hallada = true;
      EXPECT_NEAR(num(l, "delta"), num(primera, "delta"), 1e-5);
      EXPECT_NEAR(num(l, "r"), num(primera, "r"), 1e-5);
    }
    EXPECT_TRUE(hallada) << v.pantalla.substr(0, 400);
    delta[con_epoca] = num(primera, "delta");
  }
  // The planets move it by more than the tolerance over the 660 days from
  // the epoch: the comparison tells the two orbits apart.
  EXPECT_GT(std::fabs(delta[0] - delta[1]), 1e-4);
}

TEST(Observaciones, TramoCortoAjustaHConNFijoYLoDice) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo(tres(), "4.0");  // n = K = 4
  mezcla m;
  m.dias_antes = 9, m.dias_despues = 9, m.paso_dias = 0.5, m.ruido = 0.1, m.con_extras = false;
  apoyo::escribir_bytes("obs.icq", observaciones_de(hiperbolico, 3, {7.5, 4}, {7.5, 4}, m));
  salida_orden r = observaciones_con({"--tramo", "todo", "--csv", "obs.icq"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const auto f = filas(r.salida);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].at("n_fijo"), "si");
  EXPECT_EQ(f[0].at("n"), "4.000");
  EXPECT_EQ(f[0].at("n_error"), "");
  EXPECT_NEAR(num(f[0], "h"), 7.5, 3 * num(f[0], "h_error"));
  EXPECT_TRUE(contiene(r.errores, "log r abarca 0.00")) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "menos de 0.05")) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "n fijo en la K del cat\u00e1logo, 4.00")) << r.errores;
  salida_orden tabla = observaciones_con({"--tramo", "todo", "obs.icq"});
  EXPECT_TRUE(contiene(tabla.salida, " fijo ")) << tabla.salida;
  EXPECT_TRUE(contiene(tabla.salida, "n fijo en la K")) << tabla.salida;
}

// Seven values of Encke, two of them far off the law and far along the
// orbit: the clipping leaves those two out, and the five kept, on five
// nights in a row, span too little of log r to give n. n is held at the
// catalogue's K, and --escribir writes that K, not a slope of their noise.
TEST(Observaciones, TramoCortoTrasElCorteFijaNYEscribeLaK) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo({encke}, "4.0");
  const ley l{11, 4};
  const double perihelio = 2461446.7378;  // 2027 Feb 10.2378
  std::string obs;
  const char* observadores[] = {"AAA01", "BBB", "CCC02", "DDD", "EEE01"};
  for (int k = 0; k < 5; ++k) {
    const double jd = perihelio - 80.5 + k;
    obs += registro("  2", jd, 'S', magnitud_de_ley(1, dia_del_registro(jd), l), observadores[k]);
  }
  for (const auto& [dias, error] : {std::pair{20.5, 3.0}, std::pair{10.5, -3.0}}) {
    const double jd = perihelio - dias;
    obs += registro("  2", jd, 'S', magnitud_de_ley(1, dia_del_registro(jd), l) + error, "FFF");
  }
  apoyo::escribir_bytes("obs.icq", obs);
  salida_orden r =
      observaciones_con({"--cometa", "1", "--tramo", "antes", "--csv", "--escribir", "obs.icq"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const auto f = filas(r.salida);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].at("n_fijo"), "si");
  EXPECT_EQ(f[0].at("usadas"), "5");
  EXPECT_EQ(f[0].at("rechazadas"), "2");
  // The magnitudes are written to 0.1: H within 0.05 of the law's.
  EXPECT_NEAR(num(f[0], "h"), 11, 0.05);
  EXPECT_TRUE(contiene(r.errores, "n fijo en la K del cat\u00e1logo, 4.00")) << r.errores;
  EXPECT_EQ(apoyo::leer("pendiente.txt"), "4.00\r\n");
}

TEST(Observaciones, EntradaErroneaSaleConMotivoYNoEscribeNada) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo(tres(), "10.0");
  const std::string bueno = registro("   2025V2", 2461400.3, 'S', 9.5, "AAA01");
  std::string pocos;
  for (int k = 0; k < 4; ++k) pocos += registro("   2025V2", 2461400.3 + 3 * k, 'S', 9.5, "AAA01");
  std::string ajeno;
  for (int k = 0; k < 8; ++k) ajeno += registro("   1995O1", 2450500.3 + 3 * k, 'S', 1, "AAA01");
  struct caso {
    std::string nombre, bytes;
    std::vector<std::string> opciones;
    int estado;
    std::string mensaje;
  } casos[] = {
      {"vacio", "", {}, 3, "ning\u00fan registro ICQ legible"},
      {"basura", "hola\nadios\n", {}, 3, "(l\u00ednea 1, 2)"},
      {"antiguo",
       bueno + registro("   2025V2", 2360000.3, 'S', 9, "AAA01"),
       {},
       3,
       "fecha anterior a 1800 en la l\u00ednea 2"},
      {"pocos", pocos, {}, 1, "ning\u00fan tramo tiene 5 valores"},
      {"ajeno", ajeno, {}, 1, "de un cometa del cat\u00e1logo"},
      {"ajeno_avisado", ajeno, {}, 1, "no est\u00e1n en el cat\u00e1logo (C/1995 O1)"},
      {"sin_cometa",
       bueno,
       {"--cometa", "Halley"},
       2,
       "ning\u00fan cometa del cat\u00e1logo se llama"},
      {"cometa_sin_registros", bueno, {"--cometa", "161P"}, 1, "es de 161P/Hartley-IRAS"},
      {"sin_archivo", "", {"no_existe.icq"}, 3, "no se puede leer"},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    apoyo::escribir_bytes("obs.icq", c.bytes);
    std::vector<std::string> a = c.opciones;
    a.insert(a.begin(), {"--residuos", "res.csv"});
    if (a.size() == 2 || a.back().find(".icq") == std::string::npos) a.push_back("obs.icq");
    const std::vector<std::string> antes = apoyo::bytes_del_catalogo();
    salida_orden r = observaciones_con(a);
    EXPECT_EQ(r.estado, c.estado) << r.errores;
    EXPECT_TRUE(contiene(r.errores, c.mensaje)) << r.errores;
    EXPECT_TRUE(contiene(r.errores, "observaciones: ")) << r.errores;
    EXPECT_EQ(apoyo::leer_bytes("res.csv"), "<ausente>");
    EXPECT_EQ(apoyo::bytes_del_catalogo(), antes);
  }
}

TEST(Observaciones, LineaDeOrdenesErronea) {
  apoyo::carpeta_temporal carpeta;
  struct caso {
    std::vector<std::string> argumentos;
    std::string mensaje;
  } casos[] = {
      {{}, "falta el ARCHIVO"},
      {{"a", "b"}, "sobra"},
      {{"--tramo", "medio", "a"}, "'medio' no es antes, despu\u00e9s ni todo"},
      {{"--metodos", "sb", "a"}, "no son letras de m\u00e9todo"},
      {{"--metodos", "SS", "a"}, "no son letras de m\u00e9todo"},
      {{"--residuos", "-", "a"}, "salida est\u00e1ndar"},
      {{"--cometa", " ", "a"}, "--cometa: el valor est\u00e1 vac\u00edo"},
      {{"--csv=1", "a"}, "--csv"},
  };
  for (const caso& c : casos) {
    salida_orden r = observaciones_con(c.argumentos);
    EXPECT_EQ(r.estado, 2) << c.mensaje;
    EXPECT_EQ(r.salida, "");
    EXPECT_TRUE(contiene(r.errores, c.mensaje)) << r.errores;
    EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
  }
  apoyo::resultado ayuda = apoyo::ejecutar_proceso(OBSERVACIONES_BIN, {"--help"}, "");
  EXPECT_EQ(ayuda.estado, 0);
  // One screen: 24 lines of 80 characters (UTF-8: the bytes that begin one).
  EXPECT_LE(std::count(ayuda.pantalla.begin(), ayuda.pantalla.end(), '\n'), 24);
  std::istringstream lineas(ayuda.pantalla);
  for (std::string l; std::getline(lineas, l);)
    EXPECT_LE(std::count_if(l.begin(), l.end(), [](char c) { return (c & 0xC0) != 0x80; }), 80)
        << l;
  EXPECT_TRUE(contiene(ayuda.pantalla, "--escribir"));
  EXPECT_EQ(apoyo::ejecutar_proceso(OBSERVACIONES_BIN, {"--version"}, "").estado, 0);
}

// --escribir, as the user corrects the catalogue: only the comet's line of
// magnitud.txt and pendiente.txt changes, and visibilidad predicts from it.
TEST(ObservacionesEscribir, CambiaSoloLaLineaDelCometaYVisibilidadLaUsa) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo(tres(), "10.0");
  apoyo::escribir_bytes("obs.icq", observaciones_de(hiperbolico, 3, {8, 4}, {8.6, 3}));
  const std::string magnitudes = apoyo::leer("magnitud.txt");
  const std::string pendientes = apoyo::leer("pendiente.txt");

  salida_orden sin = observaciones_con({"--escribir", "obs.icq"});
  EXPECT_EQ(sin.estado, 2);
  EXPECT_TRUE(contiene(sin.errores, "--escribir necesita --cometa")) << sin.errores;
  EXPECT_EQ(apoyo::leer("magnitud.txt"), magnitudes);

  salida_orden r = observaciones_con({"--cometa", "Rankin", "--escribir", "--csv", "obs.icq"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const auto f = filas(r.salida);
  const auto& despues = f.at(1);  // the latest observation is after perihelion
  ASSERT_EQ(despues.at("tramo"), "despu\u00e9s");
  // H to 0.01 in the catalogue's number text (no trailing zero), K to 0.01.
  const std::string m = apoyo::leer("magnitud.txt");
  ASSERT_EQ(m.substr(0, 14), " 10.5 \r\n 7 \r\n ");
  ASSERT_EQ(m.substr(m.size() - 3), " \r\n");
  const double h = std::stod(m.substr(14));
  EXPECT_NEAR(h, num(despues, "h"), 0.005);
  EXPECT_LE(m.size() - 17, 5u) << m;  // "11.53": two decimals at most, never 16 digits
  EXPECT_TRUE(contiene(r.errores, "H = " + m.substr(14, m.size() - 17) + " en magnitud.txt"))
      << r.errores;
  const std::string p = apoyo::leer("pendiente.txt");
  char k[16];
  std::snprintf(k, sizeof k, "%.2f", num(despues, "k"));
  EXPECT_EQ(p, "10.0\r\n10.0\r\n" + std::string(k) + "\r\n");

  // visibilidad's magnitude is now H + 5 log Delta + 2.5 K log r with them.
  apoyo::resultado v = apoyo::ejecutar_proceso(VISIBILIDAD_BIN,
                                               {"--lugar", "40.4N,3.7W", "--cometa", "3", "--paso",
                                                "600", "--desde", "2027-05-01", "--csv", "--todo"},
                                               "");
  ASSERT_EQ(v.estado, 0) << v.errores;
  const auto lineas = filas(v.pantalla);
  ASSERT_FALSE(lineas.empty());
  for (const auto& l : lineas)
    EXPECT_NEAR(num(l, "magnitud"),
                h + 5 * std::log10(num(l, "delta")) + 2.5 * std::stod(k) * std::log10(num(l, "r")),
                0.006);
}

// A record's periodic number 2 is 2P/Encke's, never 2I/Borisov's: Encke's
// records are fitted once, and --cometa 2I has none to write.
TEST(ObservacionesEscribir, UnNumeroPeriodicoNoEsElDelInterestelar) {
  apoyo::carpeta_temporal carpeta;
  const cometa_prueba borisov{"2I/Borisov", "  2I", 209.2911, 307.8024, 44.2624, 3.345952,
                              1.997724,     11.0,   2019,     12,       9.0572};
  escribir_catalogo({encke, borisov}, "10.0");
  mezcla m;
  m.dias_antes = 120, m.dias_despues = 60, m.con_extras = false;
  apoyo::escribir_bytes("obs.icq", observaciones_de(encke, 1, {11, 4}, {11.5, 4}, m));
  const std::vector<std::string> antes = apoyo::bytes_del_catalogo();

  salida_orden todos = observaciones_con({"--csv", "obs.icq"});
  ASSERT_EQ(todos.estado, 0) << todos.errores;
  const auto f = filas(todos.salida);
  ASSERT_EQ(f.size(), 2u) << todos.salida;  // Encke's two sides, nothing of Borisov
  for (const auto& fila : f) EXPECT_EQ(fila.at("cometa"), "2P/Encke");

  salida_orden r = observaciones_con({"--cometa", "2I", "--escribir", "obs.icq"});
  EXPECT_EQ(r.estado, 1) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "es de 2I/Borisov")) << r.errores;
  EXPECT_EQ(apoyo::bytes_del_catalogo(), antes);
}

TEST(ObservacionesEscribir, SinPendientesLasCreaConLasDemasEnBlanco) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo(tres());
  apoyo::escribir_bytes("obs.icq", observaciones_de(eliptico, 1, {8, 4}, {8.6, 3}));
  salida_orden r =
      observaciones_con({"--cometa", "1", "--tramo", "antes", "--escribir", "obs.icq"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::string p = apoyo::leer("pendiente.txt");
  EXPECT_EQ(p.substr(p.size() - 4), "\r\n\r\n");  // comets 2 and 3 keep K = 4
  EXPECT_TRUE(contiene(r.errores, "(tramo antes)")) << r.errores;
}

// A magnitud.txt that mixes CR LF and bare LF: the run reads a bare LF as
// no line end, so its values are not its lines. H goes into the value the
// run reads for the comet, or, when the file does not hold one value per
// comet as the run reads it, nowhere.
TEST(ObservacionesEscribir, MagnitudConFinalesMezcladosSeEscribeComoLaLeeLaCorrida) {
  apoyo::carpeta_temporal carpeta;
  escribir_catalogo({eliptico, parabolico, encke, hiperbolico, eliptico, parabolico}, "10.0");
  apoyo::escribir_bytes("obs.icq", observaciones_de(hiperbolico, 4, {8, 4}, {8.6, 3}));
  // Six lines; the run's six values are 10, 11, 0 (the bare LF), 12, 1314
  // ("13\n14", one number) and 15.
  const std::string mezclado = " 10 \r\n 11 \n 12 \r\n13\n14\r\n 15 \r\n";
  apoyo::escribir_bytes("magnitud.txt", mezclado);
  salida_orden r = observaciones_con({"--cometa", "4", "--escribir", "obs.icq"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::string m = apoyo::leer("magnitud.txt");
  const std::string antes_de_h = " 10 \r\n 11 \n ", tras_h = "\r\n13\n14\r\n 15 \r\n";
  ASSERT_TRUE(m.starts_with(antes_de_h) && m.ends_with(tras_h)) << m;
  const std::string h = m.substr(antes_de_h.size() + 1,  // past the sign's blank
                                 m.size() - antes_de_h.size() - tras_h.size() - 2);
  std::vector<double> leidas;
  for (const auto& c : catalogo::leer_catalogo(std::nullopt).cometas)
    leidas.push_back(c.elementos.magnitud);
  ASSERT_EQ(leidas.size(), 6u);
  EXPECT_NE(leidas[3], 12);
  EXPECT_EQ(leidas, (std::vector<double>{10, 11, 0, leidas[3], 1314, 15}));
  EXPECT_EQ(leidas[3], std::stod(h));
  EXPECT_TRUE(contiene(r.errores, "H = " + h + " en magnitud.txt")) << r.errores;

  // Seven values for six comets: refused, nothing changed.
  apoyo::escribir_bytes("magnitud.txt", " 10 \r\n 11 \n 12 \r\n 13 \r\n 14 \r\n 15 \r\n");
  const std::vector<std::string> antes = apoyo::bytes_del_catalogo();
  const std::string pendientes = apoyo::leer("pendiente.txt");
  r = observaciones_con({"--cometa", "4", "--escribir", "obs.icq"});
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_TRUE(contiene(r.errores, "no tiene un valor por cometa (6)")) << r.errores;
  EXPECT_EQ(apoyo::bytes_del_catalogo(), antes);
  EXPECT_EQ(apoyo::leer("pendiente.txt"), pendientes);
}

// A fault really made: either file of the two read-only. Neither file
// changes; the message says so.
TEST(ObservacionesEscribir, UnArchivoQueNoSePuedeReemplazarNoCambiaNinguno) {
  for (const char* solo_lectura : {"magnitud.txt", "pendiente.txt"}) {
    SCOPED_TRACE(solo_lectura);
    apoyo::carpeta_temporal carpeta;
    escribir_catalogo(tres(), "10.0");
    apoyo::escribir_bytes("obs.icq", observaciones_de(hiperbolico, 3, {8, 4}, {8.6, 3}));
    ASSERT_EQ(chmod(solo_lectura, 0444), 0);
    const std::vector<std::string> antes = apoyo::bytes_del_catalogo();
    const std::string pendientes = apoyo::leer("pendiente.txt");
    const std::set<std::string> nombres = apoyo::nombres_en_carpeta();
    // Root too: the replace path holds to the mode bits.
    apoyo::resultado r =
        apoyo::ejecutar_proceso(OBSERVACIONES_BIN, {"--cometa", "3", "--escribir", "obs.icq"}, "");
    EXPECT_EQ(r.estado, 3) << r.errores;
    EXPECT_TRUE(contiene(r.errores, "no se ha cambiado nada")) << r.errores;
    EXPECT_EQ(apoyo::bytes_del_catalogo(), antes);
    EXPECT_EQ(apoyo::leer("pendiente.txt"), pendientes);
    EXPECT_EQ(apoyo::nombres_en_carpeta(), nombres);  // no provisional file, no record left
  }
}

// An observer's code that begins a formula, and a comet named as one: the
// residuals, visibilidad's CSV and graficar's CSV of a run write each as
// text (a leading quote mark), and the numbers, negative ones too, as they
// are.
TEST(FallosCsv, UnaFormulaEnUnNombreOUnCodigoSeEscribeComoTexto) {
  apoyo::carpeta_temporal carpeta;
  cometa_prueba formula = hiperbolico;
  formula.nombre = "=6*7";
  escribir_catalogo({hiperbolico, formula}, "4.0");
  std::string obs = observaciones_de(hiperbolico, 1, {8, 4}, {8.6, 3});
  for (std::size_t i = obs.find("BBB"); i != std::string::npos; i = obs.find("BBB", i + 3))
    obs[i] = '@';
  apoyo::escribir_bytes("obs.icq", obs);
  salida_orden r = observaciones_con({"--cometa", "1", "--residuos", "res.csv", "obs.icq"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  int arrobas = 0, negativos = 0;
  for (const auto& f : filas(apoyo::leer_bytes("res.csv"))) {
    EXPECT_NE(f.at("observador"), "@BB");
    arrobas += f.at("observador") == "'@BB";
    negativos += !f.at("residuo").empty() && f.at("residuo")[0] == '-';
  }
  EXPECT_GT(arrobas, 0);
  EXPECT_GT(negativos, 0);
  apoyo::resultado v = apoyo::ejecutar_proceso(
      VISIBILIDAD_BIN, {"--lugar", "0,0", "--desde", "2027-03-01", "--csv"}, "");
  ASSERT_EQ(v.estado, 0) << v.errores;
  int formulas = 0;
  for (const auto& f : filas(v.pantalla)) {
    EXPECT_NE(f.at("cometa"), "=6*7");
    formulas += f.at("cometa") == "'=6*7";
  }
  EXPECT_EQ(formulas, 1) << v.pantalla;
  // A run of both comets, 3 dates 10 days apart from 2027-03-15, then its CSV.
  apoyo::resultado corrida =
      apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n99\n2\n3\n10\n1\n2027\n3\n15\n");
  ASSERT_EQ(corrida.estado, 0) << corrida.errores;
  apoyo::resultado g = apoyo::ejecutar_proceso(GRAFICAR_BIN, {"--csv", "-"}, "");
  ASSERT_EQ(g.estado, 0) << g.errores;
  formulas = 0;
  for (const auto& f : filas(g.pantalla)) {
    EXPECT_NE(f.at("cometa"), "=6*7");
    formulas += f.at("cometa") == "'=6*7";
  }
  EXPECT_EQ(formulas, 3) << g.pantalla;
}

}  // namespace
