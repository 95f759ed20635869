// The real program on a pseudo-terminal: raw line input with echo and
// Backspace, the key without echo, the screen clears, and the break.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "comun/apoyo.h"
#include "comun/terminal.h"

namespace {

using terminal = apoyo::en_terminal;


TEST(terminal, banner_tecla_sin_eco_y_borrados_de_pantalla) {
  apoyo::carpeta_temporal carpeta;
  terminal t;
  t.esperar("INICIO PROG.(4)? ");
  t.teclear(
      "1\x7f"
      "4\r");  // Backspace takes the 1 back: the run starts
  std::string visto = t.esperar("(pulse una tecla)");
  EXPECT_NE(visto.find("1\b \b4"), std::string::npos);
  EXPECT_NE(visto.find("\x1b[H\x1b[2JVELMARIS 2002"), std::string::npos);
  EXPECT_NE(visto.find("Solicite información sin compromiso.   (pulse una tecla)"),
            std::string::npos);
  t.teclear("z");
  visto = t.esperar("EFEMERIDES ? ");
  auto tras_banner = visto.substr(visto.find("(pulse una tecla)"));
  EXPECT_EQ(tras_banner.find('z'), std::string::npos);  // the key is not shown
  EXPECT_NE(tras_banner.find("\x1b[H\x1b[2J"), std::string::npos);
  t.teclear("99\r0\r3\r5\r1\r");
  visto = t.esperar("AÑO=? ");
  auto tiempo = visto.find("TIEMPO DE LA EFEMERIDE INICIAL ");
  ASSERT_NE(tiempo, std::string::npos);
  EXPECT_EQ(visto.find("\x1b[H\x1b[2JAÑO=? ", tiempo),
            tiempo + std::string("TIEMPO DE LA EFEMERIDE INICIAL ").size());
  t.teclear("2027\r1\r1\r");
  t.esperar("Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag");
  EXPECT_EQ(t.estado(), 0);
}

TEST(terminal, control_c_es_la_interrupcion) {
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

}  // namespace
