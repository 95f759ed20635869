// SIGTERM and SIGHUP: at a question on a pseudo-terminal the program ends
// as at a break, without waiting for a key, and gives the terminal back as
// it found it; in the middle of a run the log keeps whole lines, and even
// after a SIGKILL it ends with a whole comet or at a page the kernel cut.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "comun/terminal.h"

namespace {

using apoyo::en_terminal;

TEST(Senales, EnUnaPreguntaDelTerminalTerminanComoLaInterrupcion) {
  // At the menu question, at the key after the banner (raw mode, no echo)
  // and at a run question with the log open: the program ends at once with
  // status 1, the terminal back in line mode with echo, and the log whole.
  struct caso {
    const char* nombre;
    int senal;
    std::string teclas, espera;
  };
  const caso casos[] = {
      {"SIGTERM en el menu", SIGTERM, "", "INICIO PROG.(4)? "},
      {"SIGHUP en el menu", SIGHUP, "", "INICIO PROG.(4)? "},
      {"SIGTERM en la tecla", SIGTERM, "4\r", "(pulse una tecla)"},
      {"SIGTERM en una pregunta de la corrida", SIGTERM, "4\rz", "EFEMERIDES ? "},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    apoyo::carpeta_temporal carpeta;
    en_terminal t;
    const termios antes = t.modos_iniciales();
    t.esperar("INICIO PROG.(4)? ");
    t.teclear(c.teclas);
    t.esperar(c.espera);
    usleep(100000);
    t.enviar(c.senal);
    EXPECT_EQ(t.estado(), 1) << t.visto();
    const termios despues = t.modos();
    EXPECT_EQ(despues.c_lflag & (ICANON | ECHO | ISIG), antes.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_EQ(despues.c_iflag & ICRNL, antes.c_iflag & ICRNL);
    EXPECT_EQ(t.visto().find("Hit any key"), std::string::npos);
    const std::string fin = "*Break*efemerides: terminado por la se\u00f1al ";
    EXPECT_NE(t.visto().find(fin + (c.senal == SIGTERM ? "SIGTERM" : "SIGHUP")), std::string::npos)
        << t.visto();
  }
}

// The lines of the log (each ended by CR LF), and whether the log holds
// nothing but whole lines.
std::vector<std::string> lineas_del_registro(bool& enteras) {
  const std::string r = apoyo::leer_bytes("EFC2000.DAT");
  enteras = r.ends_with("\r\n");
  std::vector<std::string> lineas;
  std::size_t desde = 0;
  for (std::size_t k; (k = r.find("\r\n", desde)) != std::string::npos; desde = k + 2)
    lineas.push_back(r.substr(desde, k - desde));
  return lineas;
}

TEST(Senales, AMitadDeCorridaElRegistroQuedaEntero) {
  // 200,000 comets of 3 listed dates each: SIGTERM ends the run as a break
  // (status 1, every line whole); after SIGKILL the log ends with a whole
  // comet: its header block, name line, blank line and 3 table lines. A
  // SIGKILL that lands inside one of the log's writes stops it where the
  // kernel looks for it, at the end of a page: the log then ends there, in
  // a cut comet, and nowhere else.
  apoyo::carpeta_temporal carpeta;
  apoyo::catalogo_polar(200000);
  const auto pagina = static_cast<std::uintmax_t>(sysconf(_SC_PAGESIZE));
  for (int senal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(senal);
    std::filesystem::remove("EFC2000.DAT");
    apoyo::proceso_bajo_fallo p;
    p.binario = EFEMERIDES_BIN;
    p.entrada = "4\n\n99\n200000\n3\n10\n1\n2027\n3\n15\n";
    p.senal = senal;
    p.senal_tras_archivo = "EFC2000.DAT";
    p.senal_tras_bytes = 20000;  // some fifty comets done
    p.colgado_tras_segundos = 60;
    auto r = apoyo::ejecutar_bajo_fallo(p);
    ASSERT_FALSE(r.colgado);
    bool enteras = false;
    const auto lineas = lineas_del_registro(enteras);
    ASSERT_GT(lineas.size(), 20u) << "the run ended before the signal";
    if (senal == SIGTERM) {
      EXPECT_TRUE(enteras);
      EXPECT_EQ(r.estado, 1);
      EXPECT_EQ(r.errores, "efemerides: terminado por la se\u00f1al SIGTERM\n");
      continue;
    }
    EXPECT_EQ(r.estado, 128 + SIGKILL);
    // Cut by the kernel, the log may end anywhere in a comet, in a line or
    // (by chance) at a line's end; it is a whole number of pages then.
    if (std::filesystem::file_size("EFC2000.DAT") % pagina == 0) continue;
    EXPECT_TRUE(enteras);
    std::size_t titulo = lineas.size();
    while (titulo > 0 && !lineas[titulo - 1].starts_with("EFEMERIDES ECUATORIALES DEL COMETA"))
      --titulo;
    // title, elements, column header, name, blank, 3 table lines
    EXPECT_EQ(lineas.size() - titulo, 7u);
    EXPECT_EQ(lineas[titulo + 3], "");
  }
}

}  // namespace
