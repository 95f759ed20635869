// A run's element lookups: several comets read one after another, the order
// of the files, and where a bad or missing file stops the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apoyo_corrida.h"
#include "catalogo/lectura_elementos.h"
#include "corrida/corrida.h"

namespace {

using namespace apoyo_corrida;
using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace corrida;

class Elementos : public ::testing::Test {
 protected:
  void TearDown() override { apoyo::cerrar_sin_informe(); }
  apoyo::carpeta_temporal carpeta;
};

TEST_F(Elementos, VariosCometasUnoTrasOtro) {
  // Four comets from files of different lengths: a name line split by its
  // comma, a short peri.txt, an empty line in nodo.txt, an eccentricity of
  // exactly 1, an empty magnitud.txt and date files for two comets only.
  apoyo::escribir_bytes(
      "nombre.txt", apoyo::lineas_crlf({"C/2027 A1 (Uno)", "P/2027 B2 (Dos, Tres)", "C/2027 D4"}));
  apoyo::escribir_bytes("peri.txt", apoyo::lineas_crlf({" 10 ", " 20 "}));
  apoyo::escribir_bytes("nodo.txt", apoyo::lineas_crlf({" 1 ", "", " 3 ", " 4 "}));
  apoyo::escribir_bytes("inclina.txt", apoyo::lineas_crlf({" 12.3456789 ", " 5 ", " 6 ", " 7 "}));
  apoyo::escribir_bytes("campo_e.txt", apoyo::lineas_crlf({" .5 ", " 1 ", " 1.5 ", " .97 "}));
  apoyo::escribir_bytes("campo_q.txt", apoyo::lineas_crlf({" 1 ", " 2 ", " 3 ", " 4 "}));
  apoyo::escribir_bytes("magnitud.txt", "");
  apoyo::escribir_bytes("a\xC3\xB1o.txt", apoyo::lineas_crlf({" 2027 ", " 2028 "}));
  apoyo::escribir_bytes("mes.txt", apoyo::lineas_crlf({" 3 ", " 4 "}));
  apoyo::escribir_bytes("dia.txt", apoyo::lineas_crlf({" 15.5 ", " 1 "}));

  const struct {
    const char* nombre;
    double peri, nodo;
    float inclina;
    double campo_e, campo_q, magnitud, dia_juliano_perihelio;
  } esperados[] = {
      // 2027 March 15.5 is JD 2461480.0, 2028 April 1.0 JD 2461862.5;
      // comets 3 and 4 keep comet 2's date.
      {"C/2027 A1 (Uno)", 10, 1, 12.3456789f, 0.5, 1, 0, 2461480.0},
      {"P/2027 B2 (Dos", 20, 0, 5, 0.99999898672103881836, 2, 0, 2461862.5},
      {"Tres)", 20, 3, 6, 1.5, 3, 0, 2461862.5},
      {"C/2027 D4", 20, 4, 7, 0.97, 4, 0, 2461862.5},
  };
  campos_leidos leidos;
  elementos_cometa cometa;
  fecha_calendario fecha;
  for (int k = 0; k < 4; ++k) {
    const auto& e = esperados[k];
    leer_elementos(k + 1, cometa, fecha, leidos);
    EXPECT_EQ(cometa.nombre, e.nombre) << "cometa " << k + 1;
    EXPECT_EQ(cometa.peri, e.peri) << "cometa " << k + 1;
    EXPECT_EQ(cometa.nodo, e.nodo) << "cometa " << k + 1;
    EXPECT_EQ(cometa.inclina, e.inclina) << "cometa " << k + 1;
    EXPECT_EQ(cometa.campo_e, e.campo_e) << "cometa " << k + 1;
    EXPECT_EQ(cometa.campo_q, e.campo_q) << "cometa " << k + 1;
    EXPECT_EQ(cometa.magnitud, e.magnitud) << "cometa " << k + 1;
    EXPECT_EQ(cometa.dia_juliano_perihelio, e.dia_juliano_perihelio) << "cometa " << k + 1;
  }
}

TEST_F(Elementos, ElPrimerFalloEnElOrdenDeLaCorrida) {
  // One file holds a bad value on comet 3's line, another is missing: the
  // lookup that comes first in the run's order stops comet 1, so a file
  // looked up later is never opened.
  const struct {
    const char* malo;
    const char* ausente;
    int codigo;
  } casos[] = {
      {"peri.txt", "nodo.txt", 13},  // "1.5%": not a whole number
      {"nodo.txt", "peri.txt", 53},  // peri.txt comes first
      {"campo_q.txt", "magnitud.txt", 13}, {"magnitud.txt", "campo_e.txt", 53},
      {"dia.txt", "a\xC3\xB1o.txt", 53},   {"a\xC3\xB1o.txt", "dia.txt", 13},
  };
  for (const auto& c : casos) {
    escribir_catalogo({cometa{}, cometa{}, cometa{}});
    std::string bytes = apoyo::leer_bytes(c.malo);
    apoyo::escribir_bytes(c.malo, bytes + apoyo::lineas_crlf({" 1.5% "}));
    std::filesystem::remove(c.ausente);
    campos_leidos leidos;
    elementos_cometa cometa;
    fecha_calendario fecha;
    EXPECT_EQ(apoyo::codigo_de([&] { leer_elementos(1, cometa, fecha, leidos); }), c.codigo)
        << c.malo << " / " << c.ausente;
    apoyo::cerrar_sin_informe();
  }
}

TEST_F(Elementos, LaCorridaSeDetieneEnElCometaDelFallo) {
  // Comet 3's line of nodo.txt is too large for a double and campo_q.txt is
  // missing: the run stops at comet 1's lookup of nodo.txt with "Overflow",
  // before any header and before campo_q.txt is looked for.
  escribir_catalogo({cometa{}, cometa{}, cometa{}});
  apoyo::escribir_bytes("nodo.txt", apoyo::lineas_crlf({" 0 ", " 0 ", " 1D+999 "}));
  std::filesystem::remove("campo_q.txt");
  respuestas r;
  r.numero_cometas = "3";
  r.numero_efemerides = "0";
  auto c = correr(r);
  EXPECT_EQ(c.estado, 1);
  ASSERT_EQ(c.pantalla.size(), 2u);
  EXPECT_TRUE(c.pantalla[1].starts_with("Overflow in line ")) << c.pantalla[1];
  comparar_lineas({apoyo_corrida::cabecera_corrida, apoyo_corrida::cabecera_columnas, ""},
                  c.registro);

  // Comet 2's inclination does not fit a single: comet 1 is printed, and the
  // run stops at comet 2's lookup.
  escribir_catalogo({cometa{}, cometa{}, cometa{}});
  apoyo::escribir_bytes("inclina.txt", apoyo::lineas_crlf({" 90 ", " 1D+39 ", " 90 "}));
  std::filesystem::remove("EFC2000.DAT");
  c = correr(r);
  EXPECT_EQ(c.estado, 1);
  ASSERT_EQ(c.pantalla.size(), 6u);
  EXPECT_EQ(c.pantalla[1], titulo("C/2027 A1 (Polar)"));
  EXPECT_TRUE(c.pantalla[5].starts_with("Overflow in line ")) << c.pantalla[5];
  EXPECT_EQ(c.registro.size(), 8u);
}

}  // namespace
