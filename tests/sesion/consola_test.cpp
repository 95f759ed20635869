// The screen's 80-column items, keyboard questions and the program's ends.
#include "sesion/consola.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "comun/apoyo.h"
#include "sesion/archivos.h"
#include "sesion/errores.h"

using namespace sesion;

namespace {

using apoyo::ejecutar_guion;

// Runs small scripts through `ejecutar_guion` with a given keyboard input and compares the exit
// state, the exact screen text and, in some tests, the files left behind. `preguntar` wraps one
// question and leaves its answer in this shared variable, which the script lambda can reach
// without a capture. The other tests pass their own scripts, and end either normally or in a stop
// that prints its message on the screen.
double respuesta = -1;

apoyo::resultado preguntar(const std::string& entrada) {
  // No case in the table expects -1, so a question that never returns cannot pass on the previous
  // case's answer.
  respuesta = -1;
  return ejecutar_guion([] { respuesta = pedir_numero("X", precision::doble); }, entrada);
}

// `pantalla` is the whole screen, echo included, so it also fixes how many times the question was
// asked.
struct caso_pregunta {
  const char* entrada;
  double valor;
  const char* pantalla;
};

TEST(PedirNumero, RespuestasAceptadasYRehechas) {
  const caso_pregunta casos[] = {
      {"5\n", 5, "X? 5\n"},
      {"\n", 0, "X? \n"},
      {"   \n", 0, "X?    \n"},
      {"1 2\n", 12, "X? 1 2\n"},
      {"&H10\n", 16, "X? &H10\n"},
      {"7\r\n", 7, "X? 7\n"},
      {"abc\n3\n", 3, "X? abc\n\nRedo from start\nX? 3\n"},
      {"1,5\n2\n", 2, "X? 1,5\n\nRedo from start\nX? 2\n"},
      {"1.2.3\n4\n", 4, "X? 1.2.3\n\nRedo from start\nX? 4\n"},
      {"1e999\n1\n", 1, "X? 1e999\n\nOverflow\nRedo from start\nX? 1\n"},
      {"40000%\n12%\n", 12, "X? 40000%\n\nType mismatch\nRedo from start\nX? 12%\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    auto r = preguntar(c.entrada);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(respuesta, c.valor);
    EXPECT_EQ(r.pantalla, c.pantalla);
  }
}

TEST(PedirNumero, UnaLineaGuarda255Caracteres) {
  std::string cifras(300, '1');
  auto r = preguntar(cifras + "\n");
  // 255 ones read as a number: 1.11...e254, not the 300-digit 1.11...e299
  EXPECT_NEAR(respuesta / 1.111111111111111e254, 1.0, 1e-15);
  // the echo wraps at column 80: "X? " and 255 characters are 258 columns
  std::string eco = "X? " + cifras.substr(0, 255);
  std::string esperado = eco.substr(0, 80) + "\n" + eco.substr(80, 80) + "\n" +
                         eco.substr(160, 80) + "\n" + eco.substr(240) + "\n";
  EXPECT_EQ(r.pantalla, esperado);
}

TEST(PedirNumero, EntradaAgotadaEsError62) {
  auto r = preguntar("");
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.pantalla.find("X? \nInput past end of file in line "), 0u) << r.pantalla;
  EXPECT_NE(r.pantalla.find(" of module EFEMERID at address "), std::string::npos);
}

TEST(Pantalla, UnElementoQueNoCabeEmpiezaLineaNueva) {
  auto r = ejecutar_guion(
      [] {
        escribir_texto(pantalla, std::string(75, 'a'), false);
        escribir_numero(pantalla, 12345, precision::doble, false);  // " 12345 " is 7 > 6
        escribir_texto(pantalla, "b", true);
        escribir_texto(pantalla, std::string(80, 'c'), false);  // fills the line exactly
        escribir_texto(pantalla, "", true);                     // one line end only
        escribir_texto(pantalla, "d", false);
        escribir_texto(pantalla, std::string(100, 'e'), true);  // longer than a line
        escribir_texto(pantalla, "A\xA5O= informaci\xA2n", true);
      },
      "");
  std::string esperado = std::string(75, 'a') + "\n 12345 b\n" + std::string(80, 'c') + "\nd\n" +
                         std::string(80, 'e') + "\n" + std::string(20, 'e') +
                         "\nA\u00d1O= informaci\u00f3n\n";
  EXPECT_EQ(r.pantalla, esperado);
}

TEST(Pantalla, EnUnArchivoLaLineaSigue) {
  apoyo::carpeta_temporal carpeta;
  auto r = ejecutar_guion(
      [] {
        abrir_archivo("f.txt", 1, modo_apertura::escritura);
        escribir_texto(1, std::string(75, 'a'), false);
        escribir_numero(1, 12345, precision::doble, true);
        escribir_numero(1, -0.25, precision::doble, true);
      },
      "");
  EXPECT_EQ(r.estado, 0);
  // the normal end closes every file, so the lines are on disk
  EXPECT_EQ(apoyo::leer_bytes("f.txt"), std::string(75, 'a') + " 12345 \r\n-.25 \r\n");
}

TEST(FinDelPrograma, UnaParadaCierraLosArchivosConLoEscrito) {
  apoyo::carpeta_temporal carpeta;
  auto r = ejecutar_guion(
      [] {
        abrir_archivo("log.txt", 1, modo_apertura::añadir);
        escribir_texto(1, "antes", true);
        abrir_archivo("falta.txt", 2, modo_apertura::lectura);
      },
      "");
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.pantalla.rfind("\nFile not found in line ", 0), 0u) << r.pantalla;
  EXPECT_EQ(r.pantalla.back(), '\n');
  EXPECT_EQ(apoyo::leer_bytes("log.txt"), "antes\r\n");
}

TEST(FinDelPrograma, DiscoLlenoAlTerminarSeInforma) {
  apoyo::carpeta_temporal carpeta;
  std::filesystem::create_symlink("/dev/full", "lleno.txt");
  auto r = ejecutar_guion(
      [] {
        abrir_archivo("lleno.txt", 1, modo_apertura::escritura);
        escribir_texto(1, "x", true);
        terminar_programa(0);
      },
      "");
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.pantalla.rfind("\nDisk full in line ", 0), 0u) << r.pantalla;
  EXPECT_NE(r.errores.find("lleno.txt"), std::string::npos) << r.errores;
}

}  // namespace
