// The small texts of the commands: the lower case of a name in UTF-8, the
// search by a piece of it, and the formatted text sized before it is written.
#include "sesion/texto.h"

#include <gtest/gtest.h>

#include <string>

#include "sesion/cp437.h"

using namespace sesion;

namespace {

// Capital and small letters by their code points (by hand from the Unicode
// charts of Basic Latin, Latin-1 and Latin Extended-A).
TEST(Minusculas, PlieganLasLetrasLatinasSinCambiarLosBytes) {
  const struct {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"MU\u00d1OZ", "mu\u00f1oz"},                  // Ñ U+00D1
      {"\u00c0\u00c9\u00de", "\u00e0\u00e9\u00fe"},  // the ends of Latin-1's capitals
      {"\u00d7\u00df\u00ff", "\u00d7\u00df\u00ff"},  // ×, ß and ÿ stay
      {"\u0100\u0136\u0137", "\u0101\u0137\u0137"},  // Ā to ķ: capital, small
      {"\u0139\u0147\u013f", "\u013a\u0148\u0140"},  // Ĺ, Ň, Ŀ: small, capital
      {"\u014a\u0160\u0176", "\u014b\u0161\u0177"},  // Ŋ, Š, Ŷ
      {"\u0178\u0179\u017d", "\u00ff\u017a\u017e"},  // Ÿ to ÿ, Ź, Ž
      {"\u0130\u0131\u0138\u0149\u017f", "\u0130\u0131\u0138\u0149\u017f"},  // no pair
      {"\u010cAPEK-\u0160OLC", "\u010dapek-\u0161olc"},
      {"\xc3", "\xc3"},                  // a cut letter stays
      {"\u0393\u0394", "\u0393\u0394"},  // beyond Latin: as it is
  };
  for (const auto& c : casos) EXPECT_EQ(minusculas(c.texto), c.esperado) << c.texto;
}

TEST(Minusculas, UnTrozoDelNombreSinMayusculas) {
  EXPECT_TRUE(contiene_sin_mayusculas("C/2025 A1 (Mu\u00f1oz)", "MU\u00d1OZ"));
  EXPECT_TRUE(contiene_sin_mayusculas("C/2025 A1 (MU\u00d1OZ)", "mu\u00f1"));
  EXPECT_TRUE(contiene_sin_mayusculas("Encke", ""));
  EXPECT_FALSE(contiene_sin_mayusculas("C/2025 A1 (Munoz)", "mu\u00f1oz"));
  EXPECT_TRUE(contiene_sin_mayusculas("C/2025 A1 (Mu\u00f1oz)", "MUNOZ"));
  EXPECT_TRUE(contiene_sin_mayusculas("C/2024 Q2 (\u010capek-\u0160olc)", "capek-solc"));
  EXPECT_FALSE(contiene_sin_mayusculas("Enc", "Encke"));
}

TEST(Formato, UnTextoLargoEntero) {
  const std::string largo(3000, 'x');
  EXPECT_EQ(formato("<%s|%.2f>", largo.c_str(), 2.5), "<" + largo + "|2.50>");
  EXPECT_EQ(formato("%02d-%02d", 3, 7), "03-07");
  EXPECT_EQ(formato("%s", ""), "");
}

TEST(SoloCifras, UnaOMasCifrasYNadaMas) {
  EXPECT_TRUE(solo_cifras("0"));
  EXPECT_TRUE(solo_cifras("20260103"));
  for (const char* t : {"", " 1", "1 ", "+1", "-1", "1.5", "1e3", "\u0661"})
    EXPECT_FALSE(solo_cifras(t)) << t;
}

// A text cell a spreadsheet would take as a formula gets a leading quote
// mark, then the CSV's quoting; a text that begins otherwise is as before.
TEST(CampoCsv, UnaFormulaSeEscribeComoTextoYLasComillasSiguenLaRfc) {
  const struct {
    const char* texto;
    const char* celda;
  } casos[] = {
      {"", ""},
      {"C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3 (Tsuchinshan-ATLAS)"},
      {"=6*7", "'=6*7"},
      {"+6*7", "'+6*7"},
      {"-6*7", "'-6*7"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"a,b", "\"a,b\""},
      {"a\"b", "\"a\"\"b\""},
      {"x=1", "x=1"},
      {"'=1", "'=1"},
  };
  for (const auto& c : casos) EXPECT_EQ(campo_csv(c.texto), c.celda) << c.texto;
}

}  // namespace

TEST(ComoUtf8, SecuenciasValidasTalCualYLoDemasComoLatin1) {
  const struct {
    std::string bytes, esperado;
  } casos[] = {
      {"Mu\u00f1oz", "Mu\u00f1oz"},                      // UTF-8 kept
      {"Mu\xf1oz", "Mu\u00f1oz"},                        // Latin-1
      {"\xc3", "\u00c3"},                                // a cut sequence: its byte
      {"\xc0\xaf", "\u00c0\u00af"},                      // an overlong form
      {"\xed\xa0\x80", "\u00ed\u00a0\u0080"},            // a surrogate
      {"\xe2\x82\xac", "\u20ac"},                        // three bytes
      {"\xf0\x9f\x98\x80", "\U0001F600"},                // four bytes
      {"\xf4\x90\x80\x80", "\u00f4\u0090\u0080\u0080"},  // past U+10FFFF
  };
  for (const auto& c : casos) EXPECT_EQ(como_utf8(c.bytes), c.esperado) << c.bytes;
}

TEST(Utf8ACp437, CadaLetraSuByteOSuLetraSinAcento) {
  // CP437's own bytes (ñ A4, Ç 80, é 82, ° F8), the letters it lacks without
  // their accents (Č, Š, ő), and what has no letter as '?', counted.
  std::size_t sustituidas = 0;
  EXPECT_EQ(utf8_a_cp437("Mu\u00f1oz \u00c7\u00e9 10\u00b0", &sustituidas),
            "Mu\xa4oz \x80\x82 10\xf8");
  EXPECT_EQ(sustituidas, 0u);
  EXPECT_EQ(utf8_a_cp437("\u010capek-\u0160olc Erd\u0151s \u20ac", &sustituidas),
            "Capek-Solc Erdos ?");
  EXPECT_EQ(sustituidas, 4u);
  EXPECT_EQ(cp437_a_utf8(utf8_a_cp437("Mu\xf1oz")), "Mu\u00f1oz");  // from Latin-1
}
