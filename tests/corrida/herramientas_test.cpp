// The catalogue tools of menu choices 1, 2 and 3, run in-process on small
// lists written here. Expected bytes are written by hand from the number text
// form: a sign position (blank or "-"), at most 16 significant digits (7 for
// single precision) without a "0" before the point, one blank, CR LF.
#include "corrida/herramientas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "catalogo/campos.h"
#include "comun/apoyo.h"
#include "sesion/archivos.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace corrida;

namespace {

using apoyo::lineas_crlf;

// A file's expected bytes by its CP437 name.
struct contenido {
  std::string_view nombre;
  std::string bytes;
};

using apoyo::escribir;
using apoyo::leer;
using apoyo::nombres_en_carpeta;

void esperar_contenidos(const std::vector<contenido>& esperados) {
  for (const contenido& c : esperados) EXPECT_EQ(leer(c.nombre), c.bytes) << c.nombre;
}

apoyo::resultado correr(const std::function<void()>& herramienta) {
  return apoyo::ejecutar_guion(herramienta, "");
}

void opcion_1() { preparar_base_datos(); }
void opcion_2() {
  fecha_calendario fecha;
  adaptar_tp(fecha);
}
void opcion_3() { adaptar_elem4(); }

// The outputs of each tool (CP437 names).
const std::vector<std::string_view> salidas_opcion_1 = apoyo::nombres_del_catalogo();
const std::vector<std::string_view> salidas_opcion_2 = {archivo_año, archivo_mes, archivo_dia};
const std::vector<std::string_view> salidas_opcion_3 = {
    "nom.txt", "p8.txt", "n8.txt", "i8.txt", "q8.txt",  "e8.txt",         "a5.txt",
    "m5.txt",  "d5.txt", "y5.txt", "s8.txt", "g8$.txt", archivo_magnitud, archivo_tp};

// Three records of the first layout: a quoted name holding a comma, a
// perihelion time kept as typed ("29.0"), and an inclination with more
// digits than single precision keeps.
const std::string lista_primera = lineas_crlf({
    "C/2002 C1 (Ikeya-Zhang),2002 3 18.97,.5,.99,34.6,93.25,28.12345678,6.5,M,X",
    "\"C/1995 O1, Hale-Bopp\",1997 4 1.1,.914,.995,130.59,282.47,89.4,-1.0,N,Y",
    "2P/Encke,2003 12 29.0,.34,.8471,186.5,334.58,11.77,0,A,B",
});

// The same comets in the second layout, with their absolute magnitudes and
// other perihelion times.
const std::string lista_segunda = lineas_crlf({
    "C/2002 C1 (Ikeya-Zhang),1,2002 3 19.5,.5,.99,34.6,93.25,28.12345678,6.5,4,M",
    "\"C/1995 O1, Hale-Bopp\",2,1997 4 2.25,.914,.995,130.59,282.47,89.4,-.75,4,N",
    "2P/Encke,3,2003 12 30.0,.34,.8471,186.5,334.58,11.77,10.5,4,A",
});

class Herramientas : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

TEST_F(Herramientas, Opcion1EscribeLosArchivosDeCampos) {
  escribir("elem4.txt", lista_primera);
  escribir(archivo_magnitud, lineas_crlf({" 5 "}));  // emptied by the import
  const auto r = correr(opcion_1);
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.pantalla, "");
  esperar_contenidos({
      // The comma of a quoted name would split the line into two values.
      {archivo_nombre,
       lineas_crlf({"C/2002 C1 (Ikeya-Zhang)", "C/1995 O1; Hale-Bopp", "2P/Encke"})},
      {archivo_tp, lineas_crlf({"2002 3 18.97", "1997 4 1.1", "2003 12 29.0"})},
      {archivo_campo_q, lineas_crlf({" .5 ", " .914 ", " .34 "})},
      {archivo_campo_e, lineas_crlf({" .99 ", " .995 ", " .8471 "})},
      {archivo_peri, lineas_crlf({" 34.6 ", " 130.59 ", " 186.5 "})},
      {archivo_nodo, lineas_crlf({" 93.25 ", " 282.47 ", " 334.58 "})},
      // Single precision: 28.12345678 is held as 28.12345695..., seven digits.
      {archivo_inclina, lineas_crlf({" 28.12346 ", " 89.4 ", " 11.77 "})},
      {archivo_mes, lineas_crlf({" 0 ", " 0 ", " 0 "})},
      {archivo_dia, lineas_crlf({" 0 ", " 0 ", " 0 "})},
      {archivo_año, ""},
      {archivo_magnitud, ""},
  });
  // Nothing but the list and the eleven outputs is left in the folder.
  EXPECT_EQ(nombres_en_carpeta().size(), 12u);
}

// Names that would not read back as one value each: a comma, a CR or an LF
// inside quotes, a double quote after a tab. Each comet keeps its own name.
TEST_F(Herramientas, Opcion1EscribeCadaNombreComoUnSoloValor) {
  escribir("elem4.txt", lineas_crlf({
                            "\"a, b\",2002 3 1,1,.5,1,1,1,0,M,X",
                            "\"c\rd\",2002 3 1,1,.5,1,1,1,0,M,X",
                            "\"e\n\",2002 3 1,1,.5,1,1,1,0,M,X",
                            "\t\"f,2002 3 1,1,.5,1,1,1,0,M,X",
                            "g,2002 3 1,1,.5,1,1,1,0,M,X",
                        }));
  ASSERT_EQ(correr(opcion_1).estado, 0);
  EXPECT_EQ(leer(archivo_nombre), lineas_crlf({"a; b", "c d", "e ", "'f", "g"}));
  const std::vector<std::string> esperados = {"a; b", "c d", "e", "'f", "g"};
  for (std::size_t k = 0; k < esperados.size(); ++k) {
    std::string nombre;
    leer_campo(archivo_nombre, double(k + 1), nombre);
    EXPECT_EQ(nombre, esperados[k]) << k + 1;
  }
}

TEST_F(Herramientas, Opcion3EscribeLosArchivosLateralesYNoTocaLosDeCampos) {
  const std::vector<std::string_view> intactos = {archivo_nombre,  archivo_peri,    archivo_nodo,
                                                  archivo_inclina, archivo_campo_e, archivo_campo_q,
                                                  archivo_año,     archivo_mes,     archivo_dia};
  for (std::string_view n : intactos) escribir(n, "antes " + std::string(n) + "\r\n");
  escribir("elem4.txt", lista_segunda);
  const auto r = correr(opcion_3);
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.pantalla, "");
  esperar_contenidos({
      {"nom.txt", lineas_crlf({"C/2002 C1 (Ikeya-Zhang)", "C/1995 O1, Hale-Bopp", "2P/Encke"})},
      {archivo_tp, lineas_crlf({"2002 3 19.5", "1997 4 2.25", "2003 12 30.0"})},
      {"q8.txt", lineas_crlf({" .5 ", " .914 ", " .34 "})},
      {"e8.txt", lineas_crlf({" .99 ", " .995 ", " .8471 "})},
      {"p8.txt", lineas_crlf({" 34.6 ", " 130.59 ", " 186.5 "})},
      {"n8.txt", lineas_crlf({" 93.25 ", " 282.47 ", " 334.58 "})},
      {"i8.txt", lineas_crlf({" 28.12346 ", " 89.4 ", " 11.77 "})},
      {archivo_magnitud, lineas_crlf({" 6.5 ", "-.75 ", " 10.5 "})},
      {"m5.txt", lineas_crlf({" 0 ", " 0 ", " 0 "})},
      {"g8$.txt", "\r\n\r\n\r\n"},
      {"a5.txt", ""},
      {"d5.txt", ""},
      {"y5.txt", ""},
      {"s8.txt", ""},
  });
  for (std::string_view n : intactos) EXPECT_EQ(leer(n), "antes " + std::string(n) + "\r\n") << n;
  EXPECT_EQ(nombres_en_carpeta().size(), 1u + 14u + intactos.size());
}

TEST_F(Herramientas, Opcion2DivideLasFechasYDejaLibresSusArchivos) {
  escribir(archivo_tp, lineas_crlf({"2002 3 18.97", "1997 4 1.1", "2003 12 29.0"}));
  fecha_calendario fecha;
  const auto r = correr([&] {
    adaptar_tp(fecha);
    // All four file numbers are free again for the run's lookups.
    for (int n : {2, 8, 9, 10}) abrir_archivo(archivo_tp, n, modo_apertura::lectura);
  });
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.pantalla, "");
  esperar_contenidos({
      {archivo_año, lineas_crlf({" 2002 ", " 1997 ", " 2003 "})},
      {archivo_mes, lineas_crlf({" 3 ", " 4 ", " 12 "})},
      {archivo_dia, lineas_crlf({" 18.97 ", " 1.1 ", " 29 "})},
  });
  // The calendar-date record holds the last record at the hand-over.
  EXPECT_EQ(fecha.año, 2003);
  EXPECT_EQ(fecha.mes, 12);
  EXPECT_EQ(fecha.dia, 29);
}

TEST_F(Herramientas, Opcion2LeeElTpQueEscribenLasOpciones1Y3) {
  escribir("elem4.txt", lista_primera);
  ASSERT_EQ(correr(opcion_1).estado, 0);
  ASSERT_EQ(correr(opcion_2).estado, 0);
  esperar_contenidos({
      {archivo_año, lineas_crlf({" 2002 ", " 1997 ", " 2003 "})},
      {archivo_mes, lineas_crlf({" 3 ", " 4 ", " 12 "})},
      {archivo_dia, lineas_crlf({" 18.97 ", " 1.1 ", " 29 "})},
  });
  escribir("elem4.txt", lista_segunda);
  ASSERT_EQ(correr(opcion_3).estado, 0);
  ASSERT_EQ(correr(opcion_2).estado, 0);
  esperar_contenidos({
      {archivo_año, lineas_crlf({" 2002 ", " 1997 ", " 2003 "})},
      {archivo_mes, lineas_crlf({" 3 ", " 4 ", " 12 "})},
      {archivo_dia, lineas_crlf({" 19.5 ", " 2.25 ", " 30 "})},
  });
}

// One case per tool: its source list, its outputs, and how it ends.
struct herramienta {
  const char* nombre;
  void (*correr)();
  std::string_view fuente;
  const std::vector<std::string_view>* salidas;
  std::string registro_completo;  // one whole record, with its line end
  std::string registro_cortado;   // the start of a record, then the end of the list
};

// gtest shows a case by its name, not its bytes.
void PrintTo(const herramienta& h, std::ostream* os) { *os << h.nombre; }

const herramienta herramientas[] = {
    {"opcion_1", opcion_1, "elem4.txt", &salidas_opcion_1,
     "2P/Encke,2003 12 29.0,.34,.8471,186.5,334.58,11.77,0,A,B\r\n",
     "C/2002 C1,2002 3 18.97,.5,.99,34.6\r\n"},
    {"opcion_2", opcion_2, archivo_tp, &salidas_opcion_2, "2002 3 18.97\r\n", "1997 4\r\n"},
    {"opcion_3", opcion_3, "elem4.txt", &salidas_opcion_3,
     "2P/Encke,3,2003 12 30.0,.34,.8471,186.5,334.58,11.77,10.5,4,A\r\n",
     "C/2002 C1,1,2002 3 19.5,.5,.99,34.6,93.25,28.1,6.5,4\r\n"},
};

class CadaHerramienta : public ::testing::TestWithParam<herramienta> {
 protected:
  // Gives every output of the tool an earlier content of its own.
  void catalogo_previo() {
    for (std::string_view n : *GetParam().salidas) escribir(n, previo(n));
  }
  static std::string previo(std::string_view n) {
    return "catalogo previo de " + std::string(n) + "\r\n";
  }
  void esperar_catalogo_previo() {
    for (std::string_view n : *GetParam().salidas) EXPECT_EQ(leer(n), previo(n)) << n;
  }
  apoyo::carpeta_temporal carpeta;
};

TEST_P(CadaHerramienta, SinListaSeParaYDejaElCatalogoComoEstaba) {
  catalogo_previo();
  const auto antes = nombres_en_carpeta();
  const auto r = correr(GetParam().correr);
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.pantalla.find("File not found"), std::string::npos) << r.pantalla;
  esperar_catalogo_previo();
  EXPECT_EQ(nombres_en_carpeta(), antes);
}

// A list with no record changes nothing: options 1 and 3 stop (status 1),
// option 2 goes on (status 0 here, where the run is not entered). Each says
// so on standard error (Fallos.UnaListaSinRegistrosLoDiceYNoCambiaNada runs the
// commands and reads it).
TEST_P(CadaHerramienta, UnaListaSinRegistrosNoCambiaNada) {
  for (const std::string lista : {"", "\x1A", "\x1A\r\nresto tras el fin\r\n"}) {
    catalogo_previo();
    escribir(GetParam().fuente, lista);
    const auto antes = nombres_en_carpeta();
    const auto r = correr(GetParam().correr);
    EXPECT_EQ(r.estado, GetParam().fuente == archivo_tp ? 0 : 1);
    EXPECT_EQ(r.pantalla, "");
    esperar_catalogo_previo();
    EXPECT_EQ(nombres_en_carpeta(), antes);
  }
}

// A record cut short by the end of the list stops the tool with 62; the
// outputs were written under provisional names, so every existing file keeps
// its earlier content and no provisional file is left behind.
TEST_P(CadaHerramienta, UnRegistroCortadoSeParaYDejaElCatalogoComoEstaba) {
  catalogo_previo();
  escribir(GetParam().fuente, GetParam().registro_completo + GetParam().registro_cortado);
  const auto antes = nombres_en_carpeta();
  const auto r = correr(GetParam().correr);
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.pantalla.find("Input past end of file"), std::string::npos) << r.pantalla;
  esperar_catalogo_previo();
  EXPECT_EQ(nombres_en_carpeta(), antes);
}

// Without an earlier catalogue a failed import creates no output at all.
TEST_P(CadaHerramienta, UnRegistroCortadoSinCatalogoPrevioNoCreaNada) {
  escribir(GetParam().fuente, GetParam().registro_completo + GetParam().registro_cortado);
  const auto r = correr(GetParam().correr);
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(nombres_en_carpeta(), std::set<std::string>{nombre_en_disco(GetParam().fuente)});
}

INSTANTIATE_TEST_SUITE_P(Herramientas, CadaHerramienta, ::testing::ValuesIn(herramientas),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace

namespace {

// The answers after menu choice 2: a key for the banner, magnitude limit 99,
// `cometas` comets, no table lines (0 dates), interval 10 days, the whole
// sky, start date 1 March 2002.
std::string respuestas_corrida(const std::string& cometas) {
  return "\n99\n" + cometas + "\n0\n10\n1\n2002\n3\n1\n";
}

std::vector<std::string> lineas_de(const std::string& bytes) {
  std::vector<std::string> lineas;
  std::size_t inicio = 0, fin;
  while ((fin = bytes.find("\r\n", inicio)) != std::string::npos) {
    lineas.push_back(bytes.substr(inicio, fin - inicio));
    inicio = fin + 2;
  }
  return lineas;
}

// No comets are asked for, so the run needs no element files.
TEST_F(Herramientas, Opcion2EnElProgramaNoMuestraNadaAntesDelAnuncio) {
  escribir(archivo_tp, lineas_crlf({"2002 3 18.97"}));
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "2\n" + respuestas_corrida("0"));
  EXPECT_EQ(r.estado, 0) << r.pantalla;
  const std::string menu =
      "PREPARACION DE BASE DE DATOS -ELEM4.TXT- HOME P. X.VORTAN(1)\n"
      "ADAPTACION DE -TP.TXT-(2), ADAPTACION -ELEM4.TXT- SOFT. BISQUE (3)\n"
      "INICIO PROG.(4)? 2\n";
  EXPECT_EQ(r.pantalla.substr(0, menu.size() + 14), menu + "VELMARIS 2002\n");
  esperar_contenidos({
      {archivo_año, lineas_crlf({" 2002 "})},
      {archivo_mes, lineas_crlf({" 3 "})},
      {archivo_dia, lineas_crlf({" 18.97 "})},
  });
}

// Option 1 with the first list, option 3 with the second, then option 2 and a
// run: the run takes names and orbits from the first list, magnitudes and
// perihelion dates from the second. The quoted name "C/1995 O1, Hale-Bopp"
// is written with a semicolon for its comma, so it stays comet 2's one name;
// importar_mpc's pendiente.txt and epoca.txt are left as they were.
TEST_F(Herramientas, UnaCorridaLeeElCatalogoDeLasTresOpciones) {
  escribir("pendiente.txt", "6.0\r\n\r\n");
  escribir("epoca.txt", "20260103\r\n");
  escribir("elem4.txt", lista_primera);
  ASSERT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "1\n").estado, 0);
  escribir("elem4.txt", lista_segunda);
  ASSERT_EQ(apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "3\n").estado, 0);
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "2\n" + respuestas_corrida("3"));
  ASSERT_EQ(r.estado, 0) << r.pantalla;
  std::vector<std::string> cabeceras;
  for (const std::string& l : lineas_de(leer("EFC2000.DAT")))
    if (l.starts_with("EFEMERIDES ECUATORIALES DEL COMETA") || l.starts_with("T="))
      cabeceras.push_back(l);
  // T is the Julian day of the perihelion date of the second list:
  // 2002-03-19.5 is JD 2452353, 1997-04-02.25 is JD 2450540.75 and
  // 2003-12-30.0 is JD 2453003.5.
  const std::vector<std::string> esperadas = {
      "EFEMERIDES ECUATORIALES DEL COMETA C/2002 C1 (Ikeya-Zhang) EQUIN. 2000,0",
      "T= 2452353  PERI= 34.6  NODO= 93.25  INCL= 28.12346  EXC= .99  Q= .5  G= 6.5 ",
      "EFEMERIDES ECUATORIALES DEL COMETA C/1995 O1; Hale-Bopp EQUIN. 2000,0",
      "T= 2450540.75  PERI= 130.59  NODO= 282.47  INCL= 89.4  EXC= .995  Q= .914  G=-.75 ",
      "EFEMERIDES ECUATORIALES DEL COMETA 2P/Encke EQUIN. 2000,0",
      "T= 2453003.5  PERI= 186.5  NODO= 334.58  INCL= 11.77  EXC= .8471  Q= .34  G= 10.5 ",
  };
  EXPECT_EQ(cabeceras, esperadas);
  EXPECT_EQ(leer("pendiente.txt"), "6.0\r\n\r\n");
  EXPECT_EQ(leer("epoca.txt"), "20260103\r\n");
}

}  // namespace

namespace {

// A read-only output stops option 1 with "Permission denied" before anything
// is written, as opening it for writing would; run as an unprivileged user so
// that the permission bits hold.
TEST(HerramientasSoloLectura, UnaSalidaProtegidaParaLaOpcionSinTocarNada) {
  apoyo::carpeta_temporal carpeta;
  std::filesystem::permissions(".", std::filesystem::perms::all);
  apoyo::escribir_bytes("elem4.txt",
                        "2P/Encke,2003 12 29.0,.34,.8471,186.5,334.58,11.77,0,A,B\r\n");
  apoyo::escribir_bytes("peri.txt", " 1 \r\n");
  apoyo::escribir_bytes("nombre.txt", "viejo\r\n");
  std::filesystem::permissions("peri.txt", std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
  const auto r = apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "1\n", true);
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.pantalla.find("\nPermission denied in line "), std::string::npos) << r.pantalla;
  EXPECT_EQ(apoyo::leer_bytes("peri.txt"), " 1 \r\n");
  EXPECT_EQ(apoyo::leer_bytes("nombre.txt"), "viejo\r\n");
  EXPECT_FALSE(std::filesystem::exists("nodo.txt"));
}

}  // namespace
