// The table-line template: field scan, rounding, signs, padding, the "%"
// forms and the refusals.
#include "sesion/plantilla.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogo/empaquetado.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace {

std::string formato(std::string_view plantilla, std::vector<double> valores) {
  return formato_con_plantilla(plantilla, valores);
}

// The error code that `formato_con_plantilla` stops with, or 0.
int codigo_de_parada(std::string_view plantilla, std::vector<double> valores) {
  try {
    formato_con_plantilla(plantilla, valores);
  } catch (const error_de_ejecucion& e) {
    return e.codigo;
  }
  return 0;
}

struct caso_campo {
  const char* campo;
  double valor;
  const char* texto;
};

// The field text of single values, each placed alone in its field.
const caso_campo ejemplos[] = {
    {"####.####", 2002.0315, "2002.0315"},
    {"####.####", -45.5, " -45.5000"},
    {"####.####", 12345.6, "%12345.6000"},
    {"##.####", 0.0125, " 0.0125"},
    {"+##.###", 5.123, " +5.123"},
    {"+##.###", -5.123, " -5.123"},
    {"+##.###", 0, " +0.000"},
    {"+##.###", -0.0, " +0.000"},  // a stored negative zero has no sign
    {"+##.###", 0.0004, " +0.000"},
    {"+##.###", -0.0004, " -0.000"},
    {"+##.###", -0.0005, " -0.001"},
    {"+##.###", 89.9999, "+90.000"},
    {"+##.###", 123.4, "%+123.400"},
    {"###.###", 0.5, "  0.500"},
    {"###.###", -0.04, " -0.040"},
    {"###.###", -12.5, "-12.500"},
    {"###.###", 999.9995, "%1000.000"},
    {"###.###", -123.5, "%-123.500"},
    {"###.#", 180, "180.0"},
    {"###.#", 0.05, "  0.1"},
    {"###.#", 0.04, "  0.0"},
    {"###.#", -0.04, " -0.0"},
    {"##.#", 9.96, "10.0"},
    {"##.#", 12.35, "12.4"},  // 12.3499999…96 reads 1235 at 16 digits
    {"##.#", -1.5, "-1.5"},
    {"##.#", -12.34, "%-12.3"},
    {"##.#", 99.95, "%100.0"},
    {"##.#", 10000000, "% 1.0D+07"},
};

TEST(FormatoConPlantilla, EjemplosDeCampos) {
  for (const caso_campo& c : ejemplos)
    EXPECT_EQ(formato(c.campo, {c.valor}), c.texto) << c.campo << " " << c.valor;
}

// The edges of the "%" forms, worked by hand: four positions over still show
// every integer digit, five switch to the exponential form, whose mantissa
// is rounded half up and whose exponent of 100 or more loses its tens digit.
const caso_campo desbordes[] = {
    {"##.#", 123456, "%123456.0"},           // 4 over
    {"##.#", -12345, "%-12345.0"},           // sign and 5 digits: 4 over
    {"##.#", 1234567, "% 1.2D+06"},          // 5 over
    {"##.#", -123456, "%-1.2D+05"},          // sign and 6 digits: 5 over
    {"##.#", 1250000, "% 1.3D+06"},          // mantissa rounds half up
    {"##.#", 9950000, "% 1.0D+07"},          // mantissa carry raises the exponent
    {"+##.###", 1234567.8, "%+12.346D+05"},  // the sign field keeps "+"
    {"##.#", 1e100, "% 1.0D+%0"},            // exponent 100
    {"##.#", -2.5e123, "%-2.5D+%3"},         // exponent 123
    {"####", 123456789, "% 123D+06"},        // no point: the mantissa has none
    {"###.#", 999999.96, "%1000000.0"},      // rounding carries to 4 over
    {"###.#", 9999999.96, "% 10.0D+06"},     // rounding carries to 5 over
};

TEST(FormatoConPlantilla, FormasDeDesborde) {
  for (const caso_campo& c : desbordes)
    EXPECT_EQ(formato(c.campo, {c.valor}), c.texto) << c.campo << " " << c.valor;
}

// Fields that the program's own template does not use.
const caso_campo otros_campos[] = {
    {".##", 0.5, ".50"},                           // no integer position: no "0" before the point
    {".##", -0.5, "%-.50"},                        // the sign needs a position the field lacks
    {"+.##", 0.25, "+.25"}, {"###", 41.5, " 42"},  // no point: rounded to a whole number
    {"##.", 7.25, " 7."},                          // a point without decimals is printed
    {"#", 0, "0"},          {"#.##", 0.999, "1.00"}, {"##.##", 1e-300, " 0.00"},
};

TEST(FormatoConPlantilla, OtrasFormasDeCampo) {
  for (const caso_campo& c : otros_campos)
    EXPECT_EQ(formato(c.campo, {c.valor}), c.texto) << c.campo << " " << c.valor;
}

TEST(FormatoConPlantilla, LineaDeEfemeride) {
  std::string linea =
      formato(plantilla_efemeride, {2002.0315, 12.3456, -5.123, 1.234, 0.987, 45.6, 12.3, 9.8});
  EXPECT_EQ(linea, "2002.0315 12.3456  -5.123   1.234   0.987  45.6  12.3  9.8");
  EXPECT_EQ(linea.size(), 58u);
}

TEST(FormatoConPlantilla, DesbordeDesplazaLoQueSigue) {
  std::string linea =
      formato(plantilla_efemeride, {12345.6, 12.3456, -5.123, 1.234, 0.987, 45.6, 12.3, 9.8});
  EXPECT_EQ(linea, "%12345.6000 12.3456  -5.123   1.234   0.987  45.6  12.3  9.8");
}

TEST(FormatoConPlantilla, CamposDeLaPlantillaDeEfemeride) {
  struct esperado {
    unsigned enteras, decimales;
    bool signo;
  };
  const esperado tabla[] = {{4, 4, false}, {2, 4, false}, {3, 3, true},  {3, 3, false},
                            {3, 3, false}, {3, 1, false}, {3, 1, false}, {2, 1, false}};
  std::size_t posicion = 0;
  for (const esperado& e : tabla) {
    while (!empieza_campo(plantilla_efemeride, posicion)) {
      ASSERT_EQ(plantilla_efemeride[posicion], ' ');
      ++posicion;
    }
    campo_numerico c = leer_campo_numerico(plantilla_efemeride, posicion);
    EXPECT_EQ(c.posiciones_enteras, e.enteras);
    EXPECT_EQ(c.decimales, e.decimales);
    EXPECT_EQ(c.con_signo, e.signo);
    EXPECT_TRUE(c.con_punto);
  }
  EXPECT_EQ(posicion, plantilla_efemeride.size());
}

TEST(FormatoConPlantilla, ExploracionDeLaPlantilla) {
  // Literal text around fields is copied; a "+" not in front of a field is text.
  EXPECT_EQ(formato("a+ ##b", {5}), "a+  5b");
  EXPECT_EQ(formato("x.y #.#z", {2.25}), "x.y 2.3z");
  // More values than fields: the scan starts again, literal prefix included.
  EXPECT_EQ(formato("<##>", {1, 2, 3}), "< 1>< 2>< 3>");
  EXPECT_EQ(formato("a## b##;", {1, 2, 3}), "a 1 b 2;a 3 b");
  // Fewer values: the output stops where the next field would start.
  EXPECT_EQ(formato("a## b## c", {7}), "a 7 b");
  EXPECT_EQ(formato("a## b", {}), "a");
  // Adjacent fields: the first character that cannot continue a field ends it.
  // A second point starts a field without integer positions, and a "+"
  // directly after a field belongs to the next one.
  EXPECT_EQ(formato("#.##.#", {1, 0.25}), "1.00.3");
  EXPECT_EQ(formato("##+##", {1, 2}), " 1 +2");
}

// The formatter keeps the last template it read: a template rewritten in
// place (same address, same size) or a different one must be read anew.
TEST(FormatoConPlantilla, PlantillaCambiadaSeLeeDeNuevo) {
  std::string p = "a##";
  EXPECT_EQ(formato(p, {5}), "a 5");
  p = "b#.";  // the same buffer, rewritten
  EXPECT_EQ(formato(p, {5}), "b5.");
  EXPECT_EQ(formato("<##>", {7}), "< 7>");
  p = "a##";
  EXPECT_EQ(formato(p, {5}), "a 5");
  // A zero byte is literal text like any other.
  EXPECT_EQ(formato(std::string_view("\0", 1), {}), std::string(1, '\0'));
  EXPECT_EQ(formato(std::string_view("\0#", 2), {3}), std::string("\0"
                                                                  "3",
                                                                  2));
}

// A field too wide is refused only when a value reaches it.
TEST(FormatoConPlantilla, CampoAnchoSinValorNoSeRechaza) {
  std::string p = "## " + std::string(25, '#');
  EXPECT_EQ(formato(p, {1}), " 1 ");
  EXPECT_EQ(codigo_de_parada(p, {1, 2}), 5);
}

TEST(FormatoConPlantilla, Rechazos) {
  EXPECT_EQ(codigo_de_parada("sin campos", {1}), 5);
  EXPECT_EQ(codigo_de_parada("", {1}), 5);
  EXPECT_EQ(codigo_de_parada("####################.###", {1}), 0);   // 24 characters
  EXPECT_EQ(codigo_de_parada("####################.####", {1}), 5);  // 25
  EXPECT_EQ(codigo_de_parada("+########################", {1}), 5);  // the "+" counts
  EXPECT_THROW(formato("+####################.###", {1}), error_de_ejecucion);
  // Nothing to place, nothing refused.
  EXPECT_EQ(formato("sin campos", {}), "sin campos");
}

}  // namespace
