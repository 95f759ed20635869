// The real program on a pseudo-terminal: raw line input with echo and
// Backspace, the key without echo, the screen clears, and the break.
#include "comun/terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "comun/apoyo.h"

namespace {

using terminal = apoyo::en_terminal;

TEST(Terminal, BannerTeclaSinEcoYBorradosDePantalla) {
  apoyo::carpeta_temporal carpeta;
  terminal t;
  t.esperar("INICIO PROG.(4)? ");
  t.teclear(
      "1\x7f"
      "4\r");  // Backspace takes the 1 back: the run starts
  std::string visto = t.esperar("(pulse una tecla)");
  EXPECT_NE(visto.find("1\b \b4"), std::string::npos);
  EXPECT_NE(visto.find("\x1b[H\x1b[2JVELMARIS 2002"), std::string::npos);
  EXPECT_NE(visto.find("Solicite informaci\u00f3n sin compromiso.   (pulse una tecla)"),
            std::string::npos);
  t.teclear("z");
  visto = t.esperar("EFEMERIDES ? ");
  auto tras_banner = visto.substr(visto.find("(pulse una tecla)"));
  EXPECT_EQ(tras_banner.find('z'), std::string::npos);  // the key is not shown
  EXPECT_NE(tras_banner.find("\x1b[H\x1b[2J"), std::string::npos);
  t.teclear("99\r0\r3\r5\r1\r");
  visto = t.esperar("A\u00d1O=? ");
  auto tiempo = visto.find("TIEMPO DE LA EFEMERIDE INICIAL ");
  ASSERT_NE(tiempo, std::string::npos);
  EXPECT_EQ(visto.find("\x1b[H\x1b[2JA\u00d1O=? ", tiempo),
            tiempo + std::string("TIEMPO DE LA EFEMERIDE INICIAL ").size());
  t.teclear("2027\r1\r1\r");
  t.esperar("Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag");
  EXPECT_EQ(t.estado(), 0);
}

TEST(Terminal, ControlCEsLaInterrupcion) {
  apoyo::carpeta_temporal carpeta;
  terminal t;
  t.esperar("INICIO PROG.(4)? ");
  t.teclear("12\x03");
  std::string visto = t.esperar("Hit any key to return to system");
  EXPECT_NE(visto.find("INICIO PROG.(4)? 12*Break*"), std::string::npos) << visto;
  EXPECT_NE(visto.find("*Break*\r\nHit any key to return to system"), std::string::npos);
  usleep(400000);  // past the pause, whose typed keys are discarded
  t.teclear("x");
  EXPECT_EQ(t.estado(), 1);
}

TEST(Terminal, TeclasPulsadasDuranteLaCorridaNoSeMuestran) {
  // Keys typed while the table scrolls are not echoed by the terminal: they
  // wait, unseen, for a question (this run asks none and ends).
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(1);
  terminal t;
  t.esperar("INICIO PROG.(4)? ");
  t.teclear("4\r");
  t.esperar("(pulse una tecla)");
  t.teclear("z");
  t.esperar("EFEMERIDES ? ");
  t.teclear("99\r1\r5000\r1\r1\r2027\r3\r15\r");
  t.esperar("Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag");
  const std::size_t al_teclear = t.visto().size();
  t.teclear("~~~");
  EXPECT_EQ(t.estado(), 0);
  // The table was still being written: the terminal holds far less than it.
  EXPECT_GT(t.visto().size() - al_teclear, 100000u);
  EXPECT_EQ(t.visto().find('~'), std::string::npos);
}

}  // namespace
