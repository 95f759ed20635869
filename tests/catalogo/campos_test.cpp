// The lookup of comet N's value in an element field file.
#include "catalogo/campos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "sesion/archivos.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace catalogo;

namespace {

using apoyo::escribir_bytes;
using apoyo::lineas_crlf;

class LeerCampo : public ::testing::Test {
 protected:
  void TearDown() override { cerrar_todos(); }
  apoyo::carpeta_temporal carpeta;
};

// The code of the run-time error that `f` stops with, or 0.
template <class F>
int error_de(F f) {
  try {
    f();
  } catch (const error_de_ejecucion& e) {
    return e.codigo;
  }
  return 0;
}

TEST_F(LeerCampo, ElCometaNTomaLaLineaN) {
  escribir_bytes("peri.txt", lineas_crlf({" 10.5 ", "-.25 ", " 1D+16 ", " 7 "}));
  const struct {
    double numero;
    double esperado;
  } casos[] = {{1, 10.5}, {2, -0.25}, {3, 1e16}, {4, 7}};
  for (const auto& c : casos) {
    double campo = -1;
    leer_campo(archivo_peri, c.numero, campo);
    EXPECT_EQ(campo, c.esperado) << "cometa " << c.numero;
  }
}

TEST_F(LeerCampo, SinValorNElCampoQuedaComoEstaba) {
  escribir_bytes("peri.txt", lineas_crlf({" 1 ", " 2 "}));
  escribir_bytes("magnitud.txt", "");
  escribir_bytes("nombre.txt", lineas_crlf({"A"}));
  // past the end, a fractional number, zero: no value matches
  for (double numero : {3.0, 1.5, 0.0}) {
    double peri = 99;
    leer_campo(archivo_peri, numero, peri);
    EXPECT_EQ(peri, 99) << numero;
  }
  double magnitud = 4.5;
  leer_campo(archivo_magnitud, 1, magnitud);
  EXPECT_EQ(magnitud, 4.5);
  std::string nombre = "anterior";
  leer_campo(archivo_nombre, 2, nombre);
  EXPECT_EQ(nombre, "anterior");
}

TEST_F(LeerCampo, TextosConComaYLineasVacias) {
  // A comma outside quotes splits a line into two values; an empty line is a
  // value of its own.
  escribir_bytes("nombre.txt",
                 lineas_crlf({"C/2027 A1 (Uno)", "P/2027 B2 (Dos, Tres)", "", "  C/2027 C3  "}));
  const struct {
    double numero;
    const char* esperado;
  } casos[] = {
      {1, "C/2027 A1 (Uno)"}, {2, "P/2027 B2 (Dos"}, {3, "Tres)"}, {4, ""}, {5, "C/2027 C3"}};
  for (const auto& c : casos) {
    std::string nombre = "x";
    leer_campo(archivo_nombre, c.numero, nombre);
    EXPECT_EQ(nombre, c.esperado) << "cometa " << c.numero;
  }
  escribir_bytes("peri.txt", lineas_crlf({" 1 ", "", " 3 "}));
  double peri = -1;
  leer_campo(archivo_peri, 2, peri);
  EXPECT_EQ(peri, 0);
  leer_campo(archivo_peri, 3, peri);
  EXPECT_EQ(peri, 3);
}

TEST_F(LeerCampo, LaInclinacionSeGuardaEnSimplePrecision) {
  escribir_bytes("inclina.txt", lineas_crlf({" 12.3456789 ", " 89.6364 "}));
  float inclina = 0;
  leer_campo(archivo_inclina, 1, inclina);
  EXPECT_EQ(inclina, 12.3456789f);  // the single nearest to the decimal
  leer_campo(archivo_inclina, 2, inclina);
  EXPECT_EQ(inclina, 89.6364f);
  escribir_bytes("inclina.txt", lineas_crlf({" 1D+39 "}));
  EXPECT_EQ(error_de([&] { leer_campo(archivo_inclina, 1, inclina); }), 6);
}

TEST_F(LeerCampo, ElNombreDelAñoEsUtf8EnDisco) {
  escribir_bytes("a\xC3\xB1o.txt", lineas_crlf({" 2027 ", " 1997 "}));
  double año = 0;
  leer_campo(archivo_año, 2, año);
  EXPECT_EQ(año, 1997);
}

TEST_F(LeerCampo, LeeHastaElFinalYCierra) {
  // A value too large for a double after the match shows that the whole file
  // is read: the lookup of comet 1 stops with 6 "Overflow" at line 2.
  escribir_bytes("peri.txt", lineas_crlf({" 5 ", " 1D+999 "}));
  double peri = 0;
  EXPECT_EQ(error_de([&] { leer_campo(archivo_peri, 1, peri); }), 6);
  cerrar_todos();

  // File number 2 is free again after a lookup, and number 1 is untouched.
  escribir_bytes("nodo.txt", lineas_crlf({" 1 ", " 2 "}));
  abrir_archivo("EFC2000.DAT", 1, modo_apertura::añadir);
  double nodo = 0;
  leer_campo(archivo_nodo, 1, nodo);
  leer_campo(archivo_nodo, 2, nodo);
  EXPECT_EQ(nodo, 2);
  abrir_archivo("nodo.txt", 2, modo_apertura::lectura);
  cerrar_archivo(2);
  escribir_en_archivo(1, "x");
}

TEST_F(LeerCampo, ArchivoAusenteUOcupado) {
  double campo = 0;
  EXPECT_EQ(error_de([&] { leer_campo(archivo_campo_q, 1, campo); }), 53);
  escribir_bytes("campo_q.txt", lineas_crlf({" 1 "}));
  abrir_archivo("campo_q.txt", 2, modo_apertura::lectura);
  EXPECT_EQ(error_de([&] { leer_campo(archivo_campo_q, 1, campo); }), 55);
}

// A run's lookups: each file read at its first lookup, the later lookups
// taken from what was read.

TEST_F(LeerCampo, CadaArchivoSeLeeUnaVezPorCorrida) {
  escribir_bytes("peri.txt", lineas_crlf({" 10.5 ", "-.25 ", " 7 "}));
  escribir_bytes("nombre.txt", lineas_crlf({"A", "B, C"}));
  campos_leidos leidos;
  double peri = -1;
  std::string nombre;
  leer_campo(leidos, archivo_peri, 1, peri);
  EXPECT_EQ(peri, 10.5);
  leer_campo(leidos, archivo_nombre, 1, nombre);
  EXPECT_EQ(nombre, "A");
  // Rewritten, then removed, after the first lookup: the run does not see it.
  escribir_bytes("peri.txt", lineas_crlf({" 1 ", " 2 ", " 3 "}));
  leer_campo(leidos, archivo_peri, 2, peri);
  EXPECT_EQ(peri, -0.25);
  std::filesystem::remove("peri.txt");
  leer_campo(leidos, archivo_peri, 3, peri);
  EXPECT_EQ(peri, 7);
  // Past the end, a fractional number, zero: the field stays as it was.
  for (double numero : {4.0, 2.5, 0.0, -1.0}) {
    leer_campo(leidos, archivo_peri, numero, peri);
    EXPECT_EQ(peri, 7) << numero;
  }
  // "B, C" is two values; comet 4 has none.
  const char* nombres[] = {"B", "C", "C"};
  for (int k = 0; k < 3; ++k) {
    leer_campo(leidos, archivo_nombre, k + 2, nombre);
    EXPECT_EQ(nombre, nombres[k]) << "cometa " << k + 2;
  }
  // A new set of lookups reads the file again: another run sees the edit.
  campos_leidos otra_corrida;
  EXPECT_EQ(error_de([&] { leer_campo(otra_corrida, archivo_peri, 1, peri); }), 53);
}

TEST_F(LeerCampo, UnValorMaloParaLaPrimeraConsulta) {
  // A value too large for a double on line 3 stops the first lookup, that of
  // comet 1, as a full pass over the file does; nothing is kept of the file,
  // so the next lookup stops the same way.
  escribir_bytes("nodo.txt", lineas_crlf({" 1 ", " 2 ", " 1D+999 "}));
  campos_leidos leidos;
  double nodo = 0;
  EXPECT_EQ(error_de([&] { leer_campo(leidos, archivo_nodo, 1, nodo); }), 6);
  EXPECT_EQ(nodo, 1);  // stored when it was read, before line 3
  cerrar_todos();
  EXPECT_EQ(error_de([&] { leer_campo(leidos, archivo_nodo, 2, nodo); }), 6);
  cerrar_todos();

  // A value that only single precision cannot hold fails the lookup of its
  // own comet, at each lookup of it, and no other.
  escribir_bytes("inclina.txt", lineas_crlf({" 5 ", " 1D+39 ", " 7 "}));
  float inclina = 0;
  leer_campo(leidos, archivo_inclina, 1, inclina);
  EXPECT_EQ(inclina, 5);
  EXPECT_EQ(error_de([&] { leer_campo(leidos, archivo_inclina, 2, inclina); }), 6);
  leer_campo(leidos, archivo_inclina, 3, inclina);
  EXPECT_EQ(inclina, 7);
  EXPECT_EQ(error_de([&] { leer_campo(leidos, archivo_inclina, 2, inclina); }), 6);
  // The first lookup of a file is closed after it: number 2 is free.
  abrir_archivo("inclina.txt", 2, modo_apertura::lectura);
}

}  // namespace
