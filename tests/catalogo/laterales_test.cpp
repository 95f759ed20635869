// The two files importar_mpc keeps beside the catalogue, read back: each
// comet's K and the epoch of its orbit.
#include "catalogo/laterales.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "comun/apoyo.h"

using namespace astro;
using namespace catalogo;

namespace {

using apoyo::escribir_bytes;

TEST(Pendientes, UnaKPorCometaDaLaLeyDelMpc) {
  apoyo::carpeta_temporal carpeta;
  // As importar_mpc writes it (CR LF), a blank K, blanks around a value, and
  // a last line without its line end.
  escribir_bytes("pendiente.txt", "6.0\r\n\r\n 11.2 \r\n2");
  const pendientes_catalogo p = leer_pendientes(4);
  ASSERT_TRUE(p.de_la_lista) << p.motivo;
  EXPECT_EQ(p.motivo, "");
  EXPECT_EQ(p.en_blanco, 1u);
  EXPECT_EQ(p.k, (std::vector<double>{6.0, 4.0, 11.2, 2.0}));
  EXPECT_EQ(pendiente_de(p, 1), 6.0);
  EXPECT_EQ(pendiente_de(p, 2), 4.0);  // blank: the run's slope, never 0
  EXPECT_EQ(pendiente_de(p, 5), 4.0);  // beyond the catalogue
}

// Any file that is not one number or blank per comet leaves every comet on
// the run's law, K = 4, and says why; a missing file says nothing.
TEST(Pendientes, OtroArchivoDaLaLeyDeLaCorrida) {
  struct caso {
    const char* bytes;  // nullptr: no file
    int cometas;
    std::string motivo;
  } casos[] = {
      {nullptr, 3, ""},
      {"4.0\r\n6.0\r\n", 3, "pendiente.txt tiene 2 l\u00edneas y el cat\u00e1logo 3 cometas"},
      {"4.0\n6.0\n8.0\n2.0\n", 3, "pendiente.txt tiene 4 l\u00edneas y el cat\u00e1logo 3 cometas"},
      {"4.0\nK\n8.0\n", 3, "pendiente.txt, l\u00ednea 2: \"K\" no es un n\u00famero"},
      {"4.0\n6,0\n8.0\n", 3, "pendiente.txt, l\u00ednea 2: \"6,0\" no es un n\u00famero"},
      {"4.0\n1e2\n8.0\n", 3, "pendiente.txt, l\u00ednea 2: \"1e2\" no es un n\u00famero"},
      {"4.0\n.\n8.0\n", 3, "pendiente.txt, l\u00ednea 2: \".\" no es un n\u00famero"},
  };
  for (const caso& c : casos) {
    apoyo::carpeta_temporal carpeta;
    if (c.bytes) escribir_bytes("pendiente.txt", c.bytes);
    const pendientes_catalogo p = leer_pendientes(c.cometas);
    EXPECT_FALSE(p.de_la_lista) << c.motivo;
    EXPECT_EQ(p.motivo, c.motivo);
    for (int n = 1; n <= c.cometas; ++n) EXPECT_EQ(pendiente_de(p, n), 4.0);
  }
}

TEST(Epocas, UnaEpocaPorCometaOEnBlanco) {
  apoyo::carpeta_temporal carpeta;
  escribir_bytes("epoca.txt", "20260103\r\n\r\n20251121\r\n");
  const auto e = leer_epocas(3);
  ASSERT_EQ(e.epoca.size(), 3u);
  EXPECT_EQ(e.epoca[0], 2461043.5);  // 2026 January 3, 0 h
  EXPECT_FALSE(e.epoca[1]);
  EXPECT_EQ(e.epoca[2], 2461000.5);  // 2025 November 21, 0 h
  EXPECT_EQ(e.motivo, "");
  std::filesystem::remove("epoca.txt");
  EXPECT_TRUE(leer_epocas(3).epoca.empty());
  EXPECT_EQ(leer_epocas(3).motivo, "");  // no file: nothing to say
}

// A line that is no date leaves its comet without an epoch and is named;
// the other comets keep theirs. Another count gives none, said.
TEST(Epocas, UnaLineaQueNoEsFechaSeNombraYLasDemasSeUsan) {
  apoyo::carpeta_temporal carpeta;
  const struct {
    const char* bytes;
    std::vector<bool> con_epoca;
    const char* motivo;
  } casos[] = {
      {"20260103\n20261399\n20260103\n",
       {true, false, true},
       "epoca.txt, l\u00ednea 2: \"20261399\" no es una fecha AAAAMMDD; ese cometa no tiene "
       "\u00e9poca"},
      {"20260231\n2026013\n20260103\n",
       {false, false, true},
       "epoca.txt, l\u00ednea 1: \"20260231\" no es una fecha AAAAMMDD (y 1 l\u00ednea m\u00e1s); "
       "esos cometas no tienen \u00e9poca"},
      {"20260103\n20260103\n",
       {},
       "epoca.txt tiene 2 l\u00edneas y el cat\u00e1logo 3 cometas; ning\u00fan cometa tiene "
       "\u00e9poca"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.bytes);
    escribir_bytes("epoca.txt", c.bytes);
    const auto e = leer_epocas(3);
    ASSERT_EQ(e.epoca.size(), c.con_epoca.size());
    for (std::size_t k = 0; k < e.epoca.size(); ++k)
      EXPECT_EQ(e.epoca[k].has_value(), c.con_epoca[k]);
    if (!e.epoca.empty() && e.epoca[2]) {
      EXPECT_EQ(*e.epoca[2], 2461043.5);
    }
    EXPECT_EQ(e.motivo, c.motivo);
  }
}

}  // namespace
