// The value reader of text files and the number syntax.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "sesion/archivos.h"
#include "sesion/errores.h"
#include "sesion/numeros.h"

using namespace sesion;

namespace {

using apoyo::codigo_de;

class Lectura : public ::testing::Test {
 protected:
  void TearDown() override { apoyo::cerrar_sin_informe(); }
  // Number 2 must be free: a test that calls this again has to close the file first, even after a
  // failed read.
  void abrir(const std::string& bytes) {
    apoyo::escribir_bytes("f.txt", bytes);
    abrir_archivo("f.txt", 2, modo_apertura::lectura);
  }
  apoyo::carpeta_temporal carpeta;
};

// `bytes` is a `std::string` and not a C string because one case holds a null byte.
struct caso_textos {
  const char* nombre;
  std::string bytes;
  std::vector<std::string> textos;
};

TEST_F(Lectura, TextosDelimitadosComoLosLeeElPrograma) {
  const caso_textos casos[] = {
      {"blancos y comas", "  ab c , de \r\n", {"ab c", "de"}},
      {"comillas con coma", "\"x, y\"\r\n", {"x, y"}},
      {"comillas y resto", "\"a\" , b\r\n", {"a", "b"}},
      {"linea vacia", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"ultima linea sin CR LF", "a\r\nb", {"a", "b"}},
      {"salto de linea suelto se descarta", "a\nb\r\n", {"ab"}},
      {"CR tras LF no termina", "a\n\rb\r\n", {"ab"}},
      {"LF dentro de comillas", "\"a\nb\"\r\n", {"a\nb"}},
      {"bytes nulos", std::string("a\0b\r\n", 5), {"ab"}},
      {"ctrl-z termina el archivo",
       "a\r\n\x1A"
       "b\r\n",
       {"a"}},
      {"tabulador inicial", "\tab\r\n", {"ab"}},
      {"cp437 byte a byte", "a\xA4o\r\n", {"a\xA4o"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    abrir(c.bytes);
    std::vector<std::string> leidos;
    while (!fin_de_archivo(2)) leidos.push_back(leer_valor_texto(2));
    cerrar_archivo(2);
    EXPECT_EQ(leidos, c.textos);
  }
}

struct caso_numeros {
  const char* nombre;
  std::string bytes;
  std::vector<double> valores;
};

TEST_F(Lectura, NumerosDelimitadosComoLosLeeElPrograma) {
  const caso_numeros casos[] = {
      {"dos en una linea", " 12 , 34 \r\n", {12, 34}},
      {"separados por blanco", "1 2\r\n", {1, 2}},
      {"formas del programa", " 12.5 \r\n-.25 \r\n 1D+16 \r\n", {12.5, -0.25, 1e16}},
      {"linea vacia es cero", "\r\n 7 \r\n", {0, 7}},
      {"saltos sueltos unen cifras", "1\n2\r\n", {12}},
      {"archivo solo con LF: cada LF termina la linea", "1\n2\n", {1, 2}},
      {"texto tras el numero se ignora", "12abc\r\n", {12}},
      {"sin cifras es cero", "abc\r\n", {0}},
      {"exponente E", "1.5E-07\r\n", {1.5e-7}},
      {"linea vacia final", " 1 \r\n\r\n", {1, 0}},
      {"ultima sin CR LF", " 1 \r\n 2", {1, 2}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    abrir(c.bytes);
    std::vector<double> leidos;
    while (!fin_de_archivo(2)) leidos.push_back(leer_valor(2, precision::doble));
    cerrar_archivo(2);
    EXPECT_EQ(leidos, c.valores);
  }
}

TEST_F(Lectura, SaltarUnValorConsumeLoMismoQueLeerlo) {
  // Line feeds never end a value: "1\n2\n\r\n12abc" is one number, 1212.
  const std::string bytes =
      " 12 , 34 \r\n1 2\r\n\r\n1\n2\n\r\n12abc\r\n+3\r\n1D+2\r\n\"x, y\"\r\n 9 ";
  const std::vector<double> numeros = {12, 34, 1, 2, 0, 1212, 3, 100, 0, 0, 9};
  const std::vector<std::string> textos = {"12", "34",   "1 2",  "", "1212abc",
                                           "+3", "1D+2", "x, y", "9"};
  for (std::size_t salto = 0; salto < numeros.size(); ++salto) {
    SCOPED_TRACE(salto);
    abrir(bytes);
    for (std::size_t k = 0; k < salto; ++k) saltar_valor(2, precision::doble);
    EXPECT_EQ(leer_valor(2, precision::doble), numeros[salto]);
    cerrar_archivo(2);
  }
  for (std::size_t salto = 0; salto < textos.size(); ++salto) {
    SCOPED_TRACE(salto);
    abrir(bytes);
    for (std::size_t k = 0; k < salto; ++k) saltar_valor_texto(2);
    EXPECT_EQ(leer_valor_texto(2), textos[salto]);
    cerrar_archivo(2);
  }
}

// Where each value of a field file lies, as a lookup reads it: by hand,
// and each place replaced by another number reads back as that number in
// the same place, every other value as it was.
TEST_F(Lectura, TramosDeValoresSonLosDeLaLectura) {
  const struct {
    const char* nombre;
    std::string bytes;
    std::vector<tramo_de_valor> tramos;
  } casos[] = {
      {"CR LF", " 10.5 \r\n 7 \r\n", {{0, 6}, {8, 11}}},
      {"solo LF", " 10.5 \n 7 \n", {{0, 6}, {7, 10}}},
      {"marca de orden",
       "\xEF\xBB\xBF"
       "1\r\n2\r\n",
       {{3, 4}, {6, 7}}},
      {"coma", "1, 2\r\n", {{0, 1}, {2, 4}}},
      {"ctrl-z",
       "1\r\n\x1A"
       "2\r\n",
       {{0, 1}}},
      {"linea vacia", "1\r\n\r\n3\r\n", {{0, 1}, {3, 3}, {5, 6}}},
      // A bare LF in a CR LF file ends no value: the LF after " 11 " is a
      // value of its own (0), and "12" the fourth.
      {"finales mezclados", " 10 \r\n 11 \n 12 \r\n", {{0, 4}, {6, 10}, {10, 12}, {12, 15}}},
      {"LF suelto une cifras", "1\r\n2\n3\r\n4\r\n", {{0, 1}, {3, 6}, {8, 9}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::vector<tramo_de_valor> t = tramos_de_valores(c.bytes);
    ASSERT_EQ(t.size(), c.tramos.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
      EXPECT_EQ(t[k].inicio, c.tramos[k].inicio) << k;
      EXPECT_EQ(t[k].fin, c.tramos[k].fin) << k;
    }
    abrir(c.bytes);
    std::vector<double> antes;
    while (!fin_de_archivo(2)) antes.push_back(leer_valor(2, precision::doble));
    cerrar_archivo(2);
    for (std::size_t k = 0; k < t.size(); ++k) {
      SCOPED_TRACE(k);
      abrir(c.bytes.substr(0, t[k].inicio) + " 77 " + c.bytes.substr(t[k].fin));
      std::vector<double> despues;
      while (!fin_de_archivo(2)) despues.push_back(leer_valor(2, precision::doble));
      cerrar_archivo(2);
      std::vector<double> esperados = antes;
      esperados[k] = 77;
      EXPECT_EQ(despues, esperados);
    }
  }
  EXPECT_EQ(codigo_de([] { tramos_de_valores("1\r\n1e999\r\n"); }), 6);
}

TEST_F(Lectura, SaltarUnValorDaLosMismosErrores) {
  for (auto [bytes, codigo] : {std::pair{"1e999\r\n", 6}, {"40000%\r\n", 13}, {"", 62}}) {
    SCOPED_TRACE(bytes);
    abrir(bytes);
    EXPECT_EQ(codigo_de([] { saltar_valor(2, precision::doble); }), codigo);
    cerrar_archivo(2);
  }
  abrir(std::string(39, '9') + "\r\n");
  EXPECT_EQ(codigo_de([] { saltar_valor(2, precision::simple); }), 6);
}

TEST_F(Lectura, FinDeArchivoYErrores) {
  abrir(" 1 \r\n");
  EXPECT_FALSE(fin_de_archivo(2));
  EXPECT_EQ(leer_valor(2, precision::doble), 1);
  EXPECT_TRUE(fin_de_archivo(2));
  EXPECT_EQ(codigo_de([] { leer_valor(2, precision::doble); }), 62);
  cerrar_archivo(2);
  abrir("   ");
  EXPECT_FALSE(fin_de_archivo(2));  // blanks are bytes left to read
  EXPECT_EQ(codigo_de([] { leer_valor_texto(2); }), 62);
  cerrar_archivo(2);
  abrir("1e999\r\n");
  EXPECT_EQ(codigo_de([] { leer_valor(2, precision::doble); }), 6);
  cerrar_archivo(2);
  abrir("1e39\r\n");
  EXPECT_EQ(codigo_de([] { leer_valor(2, precision::simple); }), 6);
  cerrar_archivo(2);
  EXPECT_EQ(codigo_de([] { leer_valor(2, precision::doble); }), 52);
}

TEST_F(Lectura, UnValorSimpleSeRedondeaASimple) {
  abrir("57.123456789\r\n");
  EXPECT_EQ(leer_valor(2, precision::simple), double(57.123456789f));
}

// `fin` is the count of characters used, leading blanks and type suffix included: "  12" gives 4
// and "12!" gives 3.
struct caso_sintaxis {
  const char* texto;
  double valor;
  std::size_t fin;
};

TEST(LeerNumero, SintaxisDeLosNumeros) {
  const caso_sintaxis casos[] = {
      {"  12", 12, 4}, {"1 2", 12, 3}, {"-.5", -0.5, 3},  {"+3", 3, 2},     {"&H10", 16, 4},
      {"&O17", 15, 4}, {"&17", 15, 3}, {"1.5D2", 150, 5}, {"2e-1", 0.2, 4}, {"12!", 12, 3},
      {"12#", 12, 3},  {"12%", 12, 3}, {"12&", 12, 3},    {"1,5", 1, 1},    {"1.2.3", 1.2, 3},
      {"", 0, 0},      {"abc", 0, 0},  {"1e-400", 0, 6},  {"\t\n7", 7, 3},  {"-0", 0, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    std::size_t fin = 99;
    EXPECT_EQ(leer_numero(c.texto, precision::doble, &fin), c.valor);
    EXPECT_EQ(fin, c.fin);
  }
  EXPECT_FALSE(std::signbit(leer_numero("-0", precision::doble)));
}

TEST(LeerNumero, ErroresDeDesbordamientoYTipo) {
  EXPECT_EQ(codigo_de([] { leer_numero("1e999", precision::doble); }), 6);
  EXPECT_EQ(codigo_de([] { leer_numero("1e39", precision::simple); }), 6);
  EXPECT_EQ(codigo_de([] { leer_numero("40000%", precision::doble); }), 13);
  EXPECT_EQ(codigo_de([] { leer_numero("1.5%", precision::doble); }), 13);
  EXPECT_EQ(codigo_de([] { leer_numero("1.0&", precision::doble); }), 13);
  EXPECT_EQ(codigo_de([] { leer_numero("-32768%", precision::doble); }), 0);
}

}  // namespace
