// The command as a user meets it: its command line, its catalogue errors, a
// comet the solver cannot place, the polar day, the CSV and the table.
#include "observador/visibilidad.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "observador/cifras.h"
#include "observador/opciones.h"
#include "observador/reloj_tabla.h"
#include "observador/salida.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace observador;

namespace {

namespace fs = std::filesystem;
using apoyo::resultado;

// Runs the built program, so the exit status and both outputs are those a shell would see. Other
// tests call visibilidad() directly with string streams.
resultado visibilidad_en_proceso(const std::vector<std::string>& argumentos) {
  return apoyo::ejecutar_proceso(VISIBILIDAD_BIN, argumentos, "");
}

using apoyo::copiar_ejemplo;

// Counts line ends, so text after the last one is not counted. The result is unsigned to compare
// with literals such as 1u.
std::size_t lineas(const std::string& t) { return std::count(t.begin(), t.end(), '\n'); }

TEST(Visibilidad, LineaDeOrdenesErroneaSale2ConUnaLinea) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  struct caso {
    std::vector<std::string> argumentos;
    std::string mensaje;
  } casos[] = {
      {{}, "falta --lugar"},
      {{"--lugar", "91,0"}, "latitud"},
      {{"--lugar", "-90.5,0"}, "latitud"},
      {{"--lugar", "40,180.1"}, "longitud"},
      {{"--lugar", "40"}, "LAT,LON"},
      {{"--lugar", "40,x,10"}, "la longitud 'x'"},
      {{"--lugar=40,0", "--desde", "2027-02-30"},
       "--desde: '2027-02-30' no es un d\u00eda del calendario"},
      {{"--lugar=40,0", "--desde=27-2-3"}, "--desde: '27-2-3' no es una fecha AAAA-MM-DD"},
      {{"--lugar=40,0", "--noches", "0"}, "--noches: '0' no es un entero positivo"},
      {{"--lugar=40,0", "--noches", "1.5"}, "entero positivo"},
      {{"--lugar=40,0", "--cometas=-2"}, "entero positivo"},
      {{"--lugar=40,0", "--crepusculo", "-19"}, "--crepusculo: '-19' no est\u00e1 entre -18 y 0"},
      {{"--lugar=40,0", "--crepusculo=1"}, "-18 y 0"},
      {{"--lugar=40,0", "--altura-minima", "alta"}, "--altura-minima: 'alta' no es un n\u00famero"},
      {{"--lugar=40,0", "--altura-minima", "90"}, "'90' no est\u00e1 estrictamente entre -90 y 90"},
      {{"--lugar=40,0", "--cometa", "1", "--paso", "0"},
       "--paso: '0' no est\u00e1 entre 0.1 y 1440"},
      {{"--lugar=40,0", "--cometa", " "}, "--cometa: el valor est\u00e1 vac\u00edo"},
      {{"--lugar=40,0", "--zona", "Marte/Olimpo"}, "--zona: "},
      {{"--lugar=40,0", "--noches"}, "falta el valor"},
      {{"--lugar=40,0", "--otra"}, "desconocida"},
      {{"--lugar=40,0", "sobra"}, "sobra"},
      {{"--lugar=40,0", "--pagina", "-"},
       "--pagina: no puede ser '-', la entrada o la salida est\u00e1ndar"},
      {{"--lugar=40,0", "--pagina="}, "--pagina: falta el nombre del archivo"},
      {{"--lugar=40,0", "--pagina"}, "falta el valor"},
      {{"--lugar=40,0", "--cometa=1", "--paso=60", "--pagina=p.html"}, "--pagina es de la tabla"},
      {{"--lugar=geocentro"}, "--lugar geocentro es de la efem\u00e9ride de --cometa"},
      {{"--lugar=geocentro", "--cometa=1", "--todo"}, "--lugar geocentro no tiene horizonte"},
      {{"--lugar=geocentro", "--cometa=1", "--refraccion"}, "no tiene horizonte"},
      {{"--lugar=geocentro", "--cometa=1", "--altura-minima", "10"}, "no tiene horizonte"},
      {{"--crepusculo=-18", "--lugar=geocentro", "--cometa=1"}, "no tiene horizonte"},
  };
  for (const caso& c : casos) {
    std::ostringstream salida, errores;
    EXPECT_EQ(visibilidad(c.argumentos, salida, errores), salida_uso) << c.mensaje;
    EXPECT_EQ(salida.str(), "");
    EXPECT_NE(errores.str().find("visibilidad: "), std::string::npos);
    EXPECT_NE(errores.str().find(c.mensaje), std::string::npos) << errores.str();
    EXPECT_EQ(lineas(errores.str()), 1u) << errores.str();  // the message with the hint
  }
}

// Every option is in the help, under the heading of what it belongs to
// (the manual's check holds the order); 80 columns.
TEST(Visibilidad, AyudaConCadaOpcionBajoSuTitulo) {
  resultado r = visibilidad_en_proceso({"--help"});
  EXPECT_EQ(r.estado, 0);
  std::istringstream s(r.pantalla);
  for (std::string l; std::getline(s, l);) EXPECT_LE(ancho_utf8(l), 80u) << l;
  const std::size_t dibujos = r.pantalla.find("\nLos dibujos de --cometa");
  ASSERT_NE(dibujos, std::string::npos) << r.pantalla;
  for (const char* o :
       {"--hora HH:MM", "--carta ARCHIVO", "--campo-carta GRADOS", "--horizonte ARCHIVO"})
    EXPECT_GT(r.pantalla.find(std::string("\n  ") + o), dibujos) << o;
  EXPECT_LT(r.pantalla.find("\n  --refraccion"), r.pantalla.find("\nLa tabla de cada noche:"));
  EXPECT_EQ(visibilidad_en_proceso({"--version"}).estado, 0);
}

TEST(Visibilidad, CatalogoIlegibleNombraArchivoYLinea) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  apoyo::escribir_bytes("magnitud.txt", apoyo::lineas_crlf({" 5 ", " 1D+999 ", " 7 "}));
  resultado r = visibilidad_en_proceso({"--lugar", "40,0", "--desde", "2027-01-15"});
  EXPECT_EQ(r.estado, salida_archivos);
  EXPECT_EQ(r.pantalla, "");
  EXPECT_EQ(r.errores,
            "visibilidad: cat\u00e1logo ilegible: magnitud.txt, l\u00ednea 2: Overflow\n");

  fs::remove("a\u00f1o.txt");
  r = visibilidad_en_proceso({"--lugar", "40,0", "--desde", "2027-01-15"});
  EXPECT_EQ(r.estado, salida_archivos);
  EXPECT_EQ(r.errores,
            "visibilidad: cat\u00e1logo ilegible: magnitud.txt, l\u00ednea 2: Overflow\n")
      << "the first failing file in the run's order";
  apoyo::escribir_bytes("magnitud.txt", apoyo::lineas_crlf({" 5 ", " 6 ", " 7 "}));
  r = visibilidad_en_proceso({"--lugar", "40,0", "--desde", "2027-01-15"});
  EXPECT_EQ(r.errores, "visibilidad: cat\u00e1logo ilegible: a\u00f1o.txt: File not found\n");

  // A value read well but too large for the single-precision inclination
  // fails when comet 2 stores it.
  fs::copy_file(fs::path(EFEMERIDES_FUENTES) / "ejemplo" / "a\u00f1o.txt", "a\u00f1o.txt");
  apoyo::escribir_bytes("inclina.txt", apoyo::lineas_crlf({" 90 ", " 1D+39 ", " 90 "}));
  r = visibilidad_en_proceso({"--lugar", "40,0", "--desde", "2027-01-15"});
  EXPECT_EQ(r.estado, salida_archivos);
  EXPECT_EQ(r.errores, "visibilidad: cat\u00e1logo ilegible: inclina.txt, valor 2: Overflow\n");
}

// Four comets: 1 a hyperbola 1000 days before perihelion (which the run's
// solver cannot place), 2 an ellipse near the north celestial pole at 3 AU,
// 3 an orbit with q below zero, 4 one without a perihelion date.
void catalogo_de_cuatro_cometas() {
  auto escribir = [](const char* archivo, std::vector<std::string> valores) {
    apoyo::escribir_bytes(archivo, apoyo::lineas_crlf(valores));
  };
  escribir("nombre.txt", {"HIPERBOLA", "POLAR", "IMPOSIBLE", "SIN FECHA"});
  escribir("peri.txt", {" 90 ", " 90 ", " 90 ", " 90 "});
  escribir("nodo.txt", {" 0 ", " 0 ", " 0 ", " 0 "});
  escribir("inclina.txt", {" 10 ", " 90 ", " 10 ", " 10 "});
  escribir("campo_e.txt", {" 1.5 ", " .5 ", " .5 ", " .5 "});
  escribir("campo_q.txt", {" 2 ", " 3 ", " -1 ", " 1 "});
  escribir("magnitud.txt", {" 5 ", " 6 ", " 6 ", " 6 "});
  escribir("a\u00f1o.txt", {" 2029 ", " 2027 ", " 2027 "});
  escribir("mes.txt", {" 10 ", " 1 ", " 1 "});
  escribir("dia.txt", {" 12 ", " 15 ", " 15 "});
}

TEST(Visibilidad, TodaConicaSeCalculaYUnaOrbitaImposibleSeNombraUnaVez) {
  apoyo::carpeta_temporal carpeta;
  catalogo_de_cuatro_cometas();
  resultado r = visibilidad_en_proceso({"--lugar", "60,10", "--desde", "2027-01-15", "--noches",
                                        "3", "--limite-magnitud", "99", "--csv"});
  EXPECT_EQ(r.estado, salida_con_lineas);
  EXPECT_EQ(r.errores.find("esa noche"), std::string::npos) << r.errores;
  for (const std::string aviso :
       {"visibilidad: aviso: el cometa 3 (IMPOSIBLE) no se puede calcular (q no positiva); se "
        "omite\n",
        "visibilidad: aviso: el cometa 4 (SIN FECHA) no se puede calcular (sin fecha del "
        "perihelio); se omite\n"}) {
    EXPECT_NE(r.errores.find(aviso), std::string::npos) << r.errores;
    EXPECT_EQ(r.errores.find(aviso.substr(0, 35), r.errores.find(aviso) + aviso.size()),
              std::string::npos)
        << "once";
  }
  std::istringstream s(r.pantalla);
  std::string cabecera, linea;
  std::getline(s, cabecera);
  EXPECT_EQ(cabecera + "\n", cabecera_csv());
  int del_2 = 0;
  while (std::getline(s, linea)) {
    del_2 += linea.find(",2,POLAR,") == 10u;
    EXPECT_EQ(linea.find(",3,"), std::string::npos) << linea;
    EXPECT_EQ(linea.find(",4,"), std::string::npos) << linea;
  }
  EXPECT_EQ(del_2, 3);  // circumpolar: one window a night
  // The hyperbola, 12.4 AU from the Sun, low in the south: its ephemeris
  // has a line every 4 hours of the day.
  r = visibilidad_en_proceso({"--lugar", "60,10", "--desde", "2027-01-15", "--cometa", "1",
                              "--todo", "--paso", "240", "--csv"});
  EXPECT_EQ(r.estado, salida_con_lineas);
  EXPECT_EQ(std::count(r.pantalla.begin(), r.pantalla.end(), '\n'), 7) << r.pantalla;
}

// The nights are computed and made side by side a block at a time and
// written in order: with any number of threads the screen and standard
// error, in one file as a terminal shows them, and the season's page are
// the bytes of one thread. 130 nights from May at 60 N (nights, then
// none, then nights again; three blocks of nights for two comets, a third
// left out).
TEST(Visibilidad, ConHilosLosMismosBytesQueEnUno) {
  apoyo::carpeta_temporal carpeta;
  catalogo_de_cuatro_cometas();
  for (const char* forma : {"", "--csv"}) {
    SCOPED_TRACE(forma);
    std::string en_uno, pagina_en_uno;
    for (const char* hilos : {"1", "2", "7"}) {
      SCOPED_TRACE(hilos);
      const std::string orden = std::string("EFEMERIDES_HILOS=") + hilos + " exec '" +
                                VISIBILIDAD_BIN +
                                "' --lugar 60,10 --desde 2027-05-01 --noches 130 --limite-magnitud "
                                "99 --pagina pagina.html " +
                                forma + " >salida.txt 2>&1";
      EXPECT_EQ(apoyo::ejecutar_proceso("/bin/sh", {"-c", orden}, "").estado, salida_con_lineas);
      const std::string salida = apoyo::leer_bytes("salida.txt");
      const std::string pagina = apoyo::leer_bytes("pagina.html");
      if (en_uno.empty()) {
        en_uno = salida, pagina_en_uno = pagina;
        EXPECT_NE(salida.find("POLAR"), std::string::npos);
        continue;
      }
      EXPECT_EQ(salida, en_uno);
      EXPECT_EQ(pagina, pagina_en_uno);
    }
  }
}

TEST(Visibilidad, DiaPolarSinLineasSale1) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  resultado r = visibilidad_en_proceso({"--lugar", "70,19", "--desde", "2027-06-21"});
  EXPECT_EQ(r.estado, salida_sin_lineas);
  EXPECT_EQ(r.pantalla,
            "Lugar: 70,19 (70.0000, 19.0000, 0 m); horas UTC (--zona).\n"
            "Cometas m\u00e1s brillantes que 15 (--limite-magnitud), por magnitud (--orden).\n"
            "Magnitud: ley de la corrida, H + 5 log Delta + 10 log r (K = 4 para todos).\n\n"
            "Noche del 2027-06-21 (horas UTC): no hay noche, el Sol no baja de -12\u00b0.\n"
            "  Sol: no se pone; sin noche astron\u00f3mica (Sol bajo -18\u00b0).\n"
            "  Luna: gibosa menguante, bajo el horizonte todo el d\u00eda.\n\n");
}

TEST(Visibilidad, TablaPorNocheDelMasBrillanteAlMasDebil) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  std::ostringstream salida, errores;
  ASSERT_EQ(visibilidad({"--lugar=40.4,-3.7,650", "--desde=2027-01-15", "--noches=2", "--csv",
                         "--limite-magnitud=17"},
                        salida, errores),
            salida_con_lineas);
  std::istringstream s(salida.str());
  std::string linea, noche_anterior;
  std::getline(s, linea);
  double anterior = -99;
  int n = 0;
  while (std::getline(s, linea)) {
    std::vector<std::string> c;
    std::stringstream campos(linea);
    for (std::string x; std::getline(campos, x, ',');) c.push_back(x);
    ASSERT_EQ(c.size(), 32u) << linea;
    double magnitud = std::stod(c[10]);
    EXPECT_LT(magnitud, 17);
    if (c[0] == noche_anterior) {
      EXPECT_GE(magnitud, anterior) << linea;
    }
    noche_anterior = c[0];
    anterior = magnitud;
    ++n;
  }
  EXPECT_GT(n, 10);
  // The CSV says nothing of each night on standard error: the law, once.
  EXPECT_EQ(errores.str(),
            "visibilidad: Magnitud: ley de la corrida, H + 5 log Delta + 10 log r "
            "(K = 4 para todos).\n");
}

// By default the comets brighter than 15, in a table of 100 columns, its
// first line saying so; --columnas, --orden and the former --cometas.
TEST(Visibilidad, TablaPorOmisionYSusOpciones) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  auto correr = [](std::vector<std::string> extra) {
    std::vector<std::string> a = {"--lugar=40.4,-3.7,650", "--desde=2027-01-15"};
    a.insert(a.end(), extra.begin(), extra.end());
    std::ostringstream salida, errores;
    int estado = visibilidad(a, salida, errores);
    return std::pair(estado, salida.str());
  };
  auto [estado, tabla] = correr({});
  ASSERT_EQ(estado, salida_con_lineas);
  EXPECT_TRUE(
      tabla.starts_with("Lugar: 40.4,-3.7,650 (40.4000, -3.7000, 650 m); horas UTC (--zona).\n"
                        "Cometas m\u00e1s brillantes que 15 (--limite-magnitud)"))
      << tabla;
  std::istringstream s(tabla);
  std::size_t filas = 0;
  for (std::string l; std::getline(s, l);) {
    if (l.find("\u00ba Cometa") != std::string::npos ||
        (l.size() > 5 && l[4] >= '0' && l[4] <= '9')) {
      EXPECT_LE(ancho_utf8(l), 100u) << l;
      ++filas;
    }
  }
  EXPECT_GT(filas, 5u);
  EXPECT_EQ(tabla.find("Mov\"/h"), std::string::npos);
  EXPECT_NE(correr({"--columnas", "todas"}).second.find("Mov\"/h"), std::string::npos);
  const std::string pocas = correr({"--columnas", "mejor,magnitud"}).second;
  EXPECT_NE(pocas.find("   N\u00ba Cometa             Mejor  Mag\n"), std::string::npos) << pocas;
  EXPECT_NE(correr({"--orden", "hora"}).second.find("por hora de inicio (--orden)"),
            std::string::npos);
  EXPECT_EQ(correr({"--cometas", "3"}).second, correr({"--primeros=3"}).second);

  struct caso {
    std::vector<std::string> argumentos;
    std::string mensaje;
  } errores[] = {
      {{"--columnas", "mejor,nada"}, "--columnas: 'nada' no es todas ni una columna ("},
      {{"--orden", "nombre"}, "--orden: 'nombre'"},
      {{"--cometas", "2", "--primeros", "2"}, "--primeros"},
  };
  for (const caso& c : errores) {
    std::vector<std::string> a = {"--lugar=40,0"};
    a.insert(a.end(), c.argumentos.begin(), c.argumentos.end());
    std::ostringstream salida, e;
    EXPECT_EQ(visibilidad(a, salida, e), salida_uso) << c.mensaje;
    EXPECT_NE(e.str().find(c.mensaje), std::string::npos) << e.str();
  }
}

TEST(Visibilidad, CsvCitaLosNombresQueLoPiden) {
  linea_visibilidad l;
  l.noche_0h = 2461420.5;  // 2027 January 15, 0 h
  l.numero = 3;
  l.nombre = "C/2030 A1 (Nadie, \"el\")";
  l.v.inicio = l.v.fin = l.v.mejor = 2461421.25;
  std::string t = linea_csv(l);
  EXPECT_EQ(t.substr(0, 61), "2027-01-15,3,\"C/2030 A1 (Nadie, \"\"el\"\")\",2027-01-15T18:00:00Z");
  EXPECT_EQ(texto_hora(2461421.25 + 29.9 / 86400), "18:00");
  EXPECT_EQ(texto_hora(2461421.5 - 10.0 / 86400), "00:00");
  EXPECT_EQ(texto_iso(2461421.5 - 0.4 / 86400), "2027-01-16T00:00:00Z");

  // The night's Sun and Moon close every line; what does not happen is empty.
  l.sol_luna.sol.clase = clase_de_noche::polar;
  l.sol_luna.astronomica = {clase_de_noche::normal, 2461421.25, 2461421.75};
  l.sol_luna.luna_puesta = 2461421.5;
  l.sol_luna.fase = fase_lunar::gibosa_menguante;
  t = linea_csv(l);
  EXPECT_TRUE(
      t.ends_with(",,,2027-01-15T18:00:00Z,2027-01-16T06:00:00Z,,2027-01-16T00:00:00Z,"
                  "gibosa menguante\n"))
      << t;
}

// A table's time carries its date off the night's evening (from 12 h of
// its date) and morning (before 12 h of the next).
TEST(Visibilidad, LasHorasFueraDeLaNocheLlevanSuFecha) {
  const reloj_tabla r{false, "UTC", 2461420.5};  // the night of 2027 January 15
  constexpr double hora = 1.0 / 24;
  struct caso {
    double instante;
    std::string texto;
  } casos[] = {{2461420.5 + 18 * hora, "18:00"},         {2461420.5 + 12 * hora, "12:00"},
               {2461421.5 + 6 * hora, "06:00"},          {2461421.5 + 11.5 * hora, "11:30"},
               {2461421.5 + 19.5 * hora, "01-16 19:30"}, {2461420.5 + 9 * hora, "01-15 09:00"}};
  for (const caso& c : casos) EXPECT_EQ(texto_hora(c.instante, r), c.texto);
  EXPECT_EQ(texto_duracion(12.27 * hora), "12 h 16 min");
}

// The bash completion offers the names of lugares.txt and the zones'
// cities for --lugar, the catalogue's comets for --cometa.
TEST(Visibilidad, CompletadoDeLugaresYCometas) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  fs::create_directories("config/efemerides");
  apoyo::escribir_bytes("config/efemerides/lugares.txt",
                        "# mios\nmirador 40,-3\r\nmadriguera 41,2\n");
  apoyo::escribir_bytes("completado", completado_bash(orden_visibilidad()));
  const std::string guion =
      "export XDG_CONFIG_HOME=\"$PWD/config\"; source ./completado\n"
      "probar() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )); _visibilidad; "
      "echo \"${COMPREPLY[*]}\"; }\n"
      "probar visibilidad --lugar mi\n"
      "probar visibilidad --lugar Madr\n"
      "probar visibilidad --lugar Europe/Mad\n"
      "probar visibilidad --cometa Geh\n"
      "probar visibilidad --cometa 82\n"
      "probar visibilidad --cometa ATL\n";
  resultado r = apoyo::ejecutar_proceso("/bin/bash", {"-c", guion}, "");
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.pantalla, "mirador\nMadrid\nEurope/Madrid\nGehrels\n82P\nATLAS ATLAS\n") << r.errores;
}

// The completion reads lugares.txt, zone1970.tab and nombre.txt only when
// each is a regular file of at most 1 MB: a FIFO with no writer, a link to
// /dev/zero or a larger file planted there offers nothing, and the shell
// goes on at once with the other file's names. Each case runs in its own
// bash under `timeout` (status 124 when it hangs) and a memory limit.
TEST(Visibilidad, ElCompletadoNoLeeUnaFifoNiUnDispositivo) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("completado", completado_bash(orden_visibilidad()));
  for (const char* c : {"bien", "fifo", "cero"}) fs::create_directories(fs::path(c) / "efemerides");
  apoyo::escribir_bytes("bien/efemerides/lugares.txt", "mirador 40,-3\n");
  ASSERT_EQ(mkfifo("fifo/efemerides/lugares.txt", 0600), 0);
  fs::create_symlink("/dev/zero", "cero/efemerides/lugares.txt");
  const std::string madrid = "ES\t+4024-00341\tEurope/Madrid\n";
  auto hasta = [](std::string t, std::size_t bytes) {
    while (t.size() < bytes)
      t += "# " + std::string(std::min<std::size_t>(70, bytes - t.size()), 'x') + "\n";
    return t.substr(0, bytes - 1) + "\n";
  };
  for (const char* c : {"tz_bien", "tz_fifo", "tz_cero", "tz_justo", "tz_grande", "cat_bien",
                        "cat_fifo", "cat_cero", "cat_grande"})
    fs::create_directory(c);
  apoyo::escribir_bytes("tz_bien/zone1970.tab", madrid);
  ASSERT_EQ(mkfifo("tz_fifo/zone1970.tab", 0600), 0);
  fs::create_symlink("/dev/zero", "tz_cero/zone1970.tab");
  apoyo::escribir_bytes("tz_justo/zone1970.tab", hasta(madrid, 1 << 20));
  apoyo::escribir_bytes("tz_grande/zone1970.tab", hasta(madrid, (1 << 20) + 1));
  apoyo::escribir_bytes("cat_bien/nombre.txt", "2P/Encke\n");
  ASSERT_EQ(mkfifo("cat_fifo/nombre.txt", 0600), 0);
  fs::create_symlink("/dev/zero", "cat_cero/nombre.txt");
  std::string muchos;
  while (muchos.size() <= (1 << 20)) muchos += "2P/Encke\n";
  apoyo::escribir_bytes("cat_grande/nombre.txt", muchos);

  const struct {
    const char *catalogo, *config, *tz, *opcion, *palabra, *ofrecido;
  } casos[] = {
      {"cat_bien", "bien", "tz_bien", "--lugar", "mi", "mirador"},
      {"cat_bien", "fifo", "tz_bien", "--lugar", "Madr", "Madrid"},
      {"cat_bien", "cero", "tz_bien", "--lugar", "Madr", "Madrid"},
      {"cat_bien", "bien", "tz_fifo", "--lugar", "mi", "mirador"},
      {"cat_bien", "bien", "tz_cero", "--lugar", "mi", "mirador"},
      {"cat_bien", "bien", "tz_justo", "--lugar", "Madr", "Madrid"},
      {"cat_bien", "bien", "tz_grande", "--lugar", "Madr", ""},
      {"cat_bien", "bien", "tz_bien", "--cometa", "Enc", "Encke"},
      {"cat_fifo", "bien", "tz_bien", "--cometa", "1", ""},
      {"cat_cero", "bien", "tz_bien", "--cometa", "1", ""},
      {"cat_grande", "bien", "tz_bien", "--cometa", "Enc", ""},
  };
  const std::string guion =
      "ulimit -v 1048576; cd \"$1/$2\" && export XDG_CONFIG_HOME=\"$1/$3\" TZDIR=\"$1/$4\" && "
      "source \"$1/completado\" && COMP_WORDS=(visibilidad \"$5\" \"$6\") COMP_CWORD=2 && "
      "_visibilidad && echo \"${COMPREPLY[*]}\"";
  const std::string aqui = fs::current_path().string();
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.catalogo) + " " + c.config + " " + c.tz + " " + c.opcion);
    const resultado r = apoyo::ejecutar_proceso("/usr/bin/timeout",
                                                {"10", "/bin/bash", "-c", guion, "bash", aqui,
                                                 c.catalogo, c.config, c.tz, c.opcion, c.palabra},
                                                "");
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.pantalla, std::string(c.ofrecido) + "\n") << r.errores;
  }
}

}  // namespace
