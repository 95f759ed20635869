// Bad input and faults of the run: text files made on Linux (LF line ends,
// a byte-order mark), files that are not regular files, input that never
// ends, a closed standard output, memory that runs out, and what each error
// stop names on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apoyo_corrida.h"
#include "corrida/programa.h"

namespace {

using namespace apoyo_corrida;
using namespace corrida;

const std::string bom = "\xEF\xBB\xBF";

class FallosEntrada : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

// Three comets: a periodic comet, one with a fractional perihelion day and a
// name with a blank, and one whose magnitude line is empty.
std::vector<cometa> tres_cometas() {
  cometa a, b, c;
  a.nombre = "2P/Encke";
  a.peri = " 186.5 ";
  a.nodo = " 334.6 ";
  a.inclina = " 11.8 ";
  a.campo_e = " .847 ";
  a.campo_q = " .338 ";
  a.magnitud = " 6.5 ";
  a.año = " 2027 ";
  a.mes = " 2 ";
  a.dia = " 10.2 ";
  b.nombre = "C/2027 B2 (Dos Nombres)";
  b.magnitud = " 10.5 ";
  b.dia = " 29.9 ";
  c.magnitud = "";
  return {a, b, c};
}

// The catalogue's files rewritten in another spelling: each CR LF as `fin`,
// with `prefijo` before the first byte.
void reescribir_catalogo(const std::string& fin, const std::string& prefijo) {
  for (const std::string_view nombre : apoyo::nombres_del_catalogo()) {
    std::string bytes = apoyo::leer(nombre);
    if (bytes == "<ausente>") continue;
    std::string nuevo = prefijo;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes.compare(i, 2, "\r\n") == 0) {
        nuevo += fin;
        ++i;
      } else {
        nuevo += bytes[i];
      }
    }
    apoyo::escribir(nombre, nuevo);
  }
}

struct corrida_completa {
  int estado;
  std::string pantalla, registro, errores;
};

corrida_completa correr_entera(const std::string& guion) {
  std::filesystem::remove("EFC2000.DAT");
  auto r = apoyo::ejecutar_guion(programa_efemerides, guion);
  return {r.estado, r.pantalla, apoyo::leer_bytes("EFC2000.DAT"), r.errores};
}

// Two runs alike in every byte: status, screen, log and standard error.
void esperar_iguales(const corrida_completa& una, const corrida_completa& otra) {
  EXPECT_EQ(una.estado, otra.estado);
  EXPECT_EQ(una.pantalla, otra.pantalla);
  EXPECT_EQ(una.registro, otra.registro);
  EXPECT_EQ(una.errores, otra.errores);
}

TEST_F(FallosEntrada, ArchivosConLfOConMarcaDeOrdenSeLeenComoEnCrlf) {
  // The same catalogue with CR LF, LF only, and a byte-order mark before
  // either: the whole run, screen and log, is byte for byte the same. Three
  // comets asked for and four: the fourth is past the end of every file.
  struct caso {
    const char* nombre;
    std::string fin, prefijo;
  };
  const caso casos[] = {
      {"LF", "\n", ""},
      {"marca y CR LF", "\r\n", bom},
      {"marca y LF", "\n", bom},
  };
  for (const char* cometas : {"3", "4"}) {
    respuestas r;
    r.numero_cometas = cometas;
    r.numero_efemerides = "4";
    escribir_catalogo(tres_cometas());
    const corrida_completa crlf = correr_entera(guion(r));
    ASSERT_EQ(crlf.estado, 0);
    for (const caso& c : casos) {
      SCOPED_TRACE(std::string(c.nombre) + ", cometas " + cometas);
      escribir_catalogo(tres_cometas());
      reescribir_catalogo(c.fin, c.prefijo);
      esperar_iguales(correr_entera(guion(r)), crlf);
    }
  }
}

TEST_F(FallosEntrada, ElMismoErrorYSuLineaConLfQueConCrlf) {
  // A value that overflows on line 2 of peri.txt stops the run the same way
  // whatever the line ends, and standard error names the file and the line.
  escribir_catalogo(tres_cometas());
  apoyo::escribir("peri.txt", apoyo::lineas_crlf({" 1 ", " 1D400 ", " 3 "}));
  const corrida_completa crlf = correr_entera(guion(respuestas{}));
  EXPECT_EQ(crlf.estado, 1);
  EXPECT_NE(crlf.pantalla.find("\nOverflow in line "), std::string::npos) << crlf.pantalla;
  EXPECT_EQ(crlf.errores, "efemerides: peri.txt, l\u00ednea 2: Overflow\n");
  for (const std::string& prefijo : {std::string(), bom}) {
    escribir_catalogo(tres_cometas());
    apoyo::escribir("peri.txt", prefijo + " 1 \n 1D400 \n 3 \n");
    esperar_iguales(correr_entera(guion(respuestas{})), crlf);
  }
}

TEST_F(FallosEntrada, UnArchivoQueMezclaFinalesSeLeeComoEstaConUnAviso) {
  // magnitud.txt: line 1 ends in CR LF, line 2 in a bare LF, line 3 in CR
  // LF. Read as described, "6.5", LF and "10.5" are one value (6.510.5 gives
  // 6.51); one warning for the whole run, although the file is read once per
  // comet.
  escribir_catalogo(tres_cometas());
  apoyo::escribir("magnitud.txt", " 1 \r\n6.5\n10.5 \r\n");
  respuestas r;
  r.numero_cometas = "2";
  r.numero_efemerides = "0";
  const corrida_completa c = correr_entera(guion(r));
  EXPECT_EQ(c.estado, 0);
  EXPECT_NE(c.registro.find(" G= 6.51 \r\n"), std::string::npos) << c.registro;
  EXPECT_EQ(c.errores,
            "efemerides: magnitud.txt: la l\u00ednea 2 termina en LF sin CR; el archivo mezcla "
            "finales de l\u00ednea CR LF y LF y se lee con CR LF como fin de l\u00ednea\n");
}

TEST_F(FallosEntrada, HerramientasConLfEscribenLoMismoQueConCrlf) {
  // Options 1, 3 and 2 on LF-only lists (one with a byte-order mark) write
  // the same catalogue files as on CR LF lists.
  const std::vector<std::string> elem4_1 = {
      "C/2002 C1 (Ikeya-Zhang),2002 3 18.97,.5070,.99,34.6,93.4,28.1,6.5,M,X",
      "2P/Encke,2003 12 29.9,.338,.847,186.5,334.6,11.8,0,A,B"};
  const std::vector<std::string> elem4_2 = {
      "C/2002 C1 (Ikeya-Zhang),1,2002 3 18.97,.5070,.99,34.6,93.4,28.1,6.5,4,M",
      "2P/Encke,2,2003 12 29.9,.338,.847,186.5,334.6,11.8,10.5,4,A"};
  auto catalogo_tras = [](const std::string& fin, const std::string& prefijo,
                          const std::vector<std::string>& l1, const std::vector<std::string>& l2) {
    auto unir = [&](const std::vector<std::string>& ls) {
      std::string s = prefijo;
      for (const std::string& l : ls) s += l + fin;
      return s;
    };
    apoyo::escribir("elem4.txt", unir(l1));
    EXPECT_EQ(apoyo::ejecutar_guion(programa_efemerides, "1\n").estado, 0);
    apoyo::escribir("elem4.txt", unir(l2));
    EXPECT_EQ(apoyo::ejecutar_guion(programa_efemerides, "3\n").estado, 0);
    std::vector<std::string> bytes = apoyo::bytes_del_catalogo();
    // Option 2 on tp.txt in the same spelling goes on into a run, here one
    // of no comet.
    apoyo::escribir("tp.txt", unir({"2002 3 18.97", "2003 12 29.9"}));
    EXPECT_EQ(
        apoyo::ejecutar_guion(programa_efemerides, "2\n\n99\n0\n1\n1\n1\n2027\n1\n1\n").estado, 0);
    for (const std::string_view n : {"a\xA4o.txt", "mes.txt", "dia.txt"})
      bytes.push_back(apoyo::leer(n));
    return bytes;
  };
  const auto crlf = catalogo_tras("\r\n", "", elem4_1, elem4_2);
  EXPECT_EQ(apoyo::leer("mes.txt"), apoyo::lineas_crlf({" 3 ", " 12 "}));
  EXPECT_EQ(apoyo::leer("tp.txt"), apoyo::lineas_crlf({"2002 3 18.97", "2003 12 29.9"}));
  EXPECT_EQ(catalogo_tras("\n", "", elem4_1, elem4_2), crlf);
  EXPECT_EQ(catalogo_tras("\n", bom, elem4_1, elem4_2), crlf);
}

TEST_F(FallosEntrada, LaFechaInicialSeConvierteAntesDeLasCabeceras) {
  // A start year of 1e308 overflows the Julian-day arithmetic: the report
  // comes right after the date prompts; neither header line is written, on
  // the screen or in the log.
  escribir_catalogo(tres_cometas());
  respuestas r;
  r.año = "1e308";
  const corrida_completa c = correr_entera(guion(r));
  EXPECT_EQ(c.estado, 1);
  EXPECT_EQ(c.pantalla.find("EFEMERIDES ECUATORIALES EQUIN. 2000,0"), std::string::npos);
  EXPECT_EQ(c.pantalla.find("Fecha     A.R."), std::string::npos);
  EXPECT_NE(c.pantalla.find("DIA=? 15\n\nOverflow in line "), std::string::npos) << c.pantalla;
  EXPECT_EQ(c.registro, "");
  EXPECT_EQ(c.errores, "efemerides: fecha inicial A\u00d1O=1D+308 MES=3 DIA=15: Overflow\n");
}

// An error stop and the one line it adds on standard error.
struct caso_error {
  const char* nombre;
  std::function<void()> preparar;
  std::string guion;
  std::string errores;  // standard error, whole, or its start when `solo_inicio`
  bool solo_inicio = false;
};

TEST_F(FallosEntrada, CadaParadaNombraEnErroresLoQueFallo) {
  auto catalogo = [] { escribir_catalogo(tres_cometas()); };
  respuestas r;
  const std::string corrida = guion(r);
  cometa q_cero;  // a comet at the Sun: its distances give a logarithm of zero
  q_cero.nombre = "C/2027 Q0 (Cero)";
  q_cero.campo_q = " 0 ";
  q_cero.campo_e = " 0 ";
  const caso_error casos[] = {
      {"archivo de campo ausente",
       [] {
         escribir_catalogo(tres_cometas());
         std::filesystem::remove("nodo.txt");
       },
       corrida, "efemerides: nodo.txt: File not found\n"},
      {"entrada agotada en la tecla", catalogo, "4\n",
       "efemerides: la tecla que pide \"(pulse una tecla)\": Input past end of file\n"},
      {"entrada agotada en una pregunta", catalogo, "4\n\n99\n",
       "efemerides: pregunta \"NUMERO DE COMETAS A ESTUDIAR\": Input past end of file\n"},
      {"entrada agotada tras un texto", catalogo, "4\n\n99\n1\n3\n",
       "efemerides: pregunta \"INTERVALO EN DIAS=\": Input past end of file\n"},
      {"entrada agotada en el menu", catalogo, "",
       "efemerides: pregunta \"INICIO PROG.(4)\": Input past end of file\n"},
      {"elem4.txt cortado en su registro 2",
       [] {
         apoyo::escribir("elem4.txt",
                         apoyo::lineas_crlf({"A,2002 3 18.97,.5,.99,34.6,93.4,28.1,6.5,M,X",
                                             "B,2003 12 29.9,.338"}));
       },
       "1\n", "efemerides: elem4.txt, registro 2, l\u00ednea 2: Input past end of file\n"},
      {"tp.txt con un desbordamiento en su registro 2",
       [] {
         apoyo::escribir("tp.txt", apoyo::lineas_crlf({" 2002 3 18.97", " 2003 12 1D400"}));
       },
       "2\n", "efemerides: tp.txt, registro 2, l\u00ednea 2: Overflow\n"},
      {"aritmetica de un cometa", [=] { escribir_catalogo({q_cero}); }, corrida,
       "efemerides: cometa 1 (C/2027 Q0 (Cero)), d\u00eda juliano 2461479.5: ", true},
  };
  for (const caso_error& c : casos) {
    SCOPED_TRACE(c.nombre);
    apoyo::carpeta_temporal propia;
    c.preparar();
    auto res = apoyo::ejecutar_guion(programa_efemerides, c.guion);
    EXPECT_EQ(res.estado, 1);
    if (c.solo_inicio) {
      EXPECT_TRUE(res.errores.starts_with(c.errores)) << res.errores;
    } else {
      EXPECT_EQ(res.errores, c.errores);
    }
    // The screen report is there as before.
    EXPECT_NE(res.pantalla.find(" of module EFEMERID at address "), std::string::npos);
  }
}

TEST_F(FallosEntrada, FueraDeLimiteExplicaEnErrores) {
  const cometa hiperbola = hiperbola_fuera_de_alcance();
  escribir_catalogo({cometa{}, hiperbola, cometa{}, cometa{}});
  respuestas r;
  r.numero_cometas = "4";
  r.numero_efemerides = "2";
  r.año = "2027";
  r.mes = "3";
  r.dia = "15.5";
  const corrida_completa c = correr_entera(guion(r));
  EXPECT_EQ(c.estado, 0);
  EXPECT_NE(c.pantalla.find("\nFUERA DE LIMITE\n"), std::string::npos);
  EXPECT_EQ(c.errores,
            "efemerides: FUERA DE LIMITE: la \u00f3rbita del cometa 2 (C/2024 H1 (Hiperbola)) no "
            "se puede calcular en la fecha 2027 3 15.5 (d\u00eda juliano 2461480); 3 cometas de "
            "la corrida quedan sin calcular (\u00e9ste y los siguientes). importar_mpc "
            "--calculable DESDE:HASTA deja fuera del cat\u00e1logo los cometas que la corrida no "
            "puede calcular en esas fechas.\n");
}

TEST_F(FallosEntrada, MasCometasQueElCatalogoDaUnAviso) {
  // Five comets asked of a catalogue of three: one warning, at comet 4; the
  // run is as described (comets 4 and 5 repeat comet 3's elements).
  escribir_catalogo(tres_cometas());
  respuestas r;
  r.numero_cometas = "5";
  r.numero_efemerides = "1";
  const corrida_completa c = correr_entera(guion(r));
  EXPECT_EQ(c.estado, 0);
  EXPECT_EQ(c.errores,
            "efemerides: aviso: se piden 5 cometas y nombre.txt acaba antes del cometa 4; "
            "\u00e9ste y los siguientes conservan los elementos del cometa anterior\n");
  r.numero_cometas = "3";
  EXPECT_EQ(correr_entera(guion(r)).errores, "");
}

// --- real processes ------------------------------------------------------------

const std::string guion_proceso = "4\n\n99\n3\n2\n10\n1\n2027\n3\n15\n";

apoyo::proceso_bajo_fallo efemerides(const std::string& entrada = guion_proceso) {
  apoyo::proceso_bajo_fallo p;
  p.binario = EFEMERIDES_BIN;
  p.entrada = entrada;
  p.colgado_tras_segundos = 10;
  return p;
}

// The log of a run stopped at its first comet step: the two headers and
// the step's blank line.
const std::string cabeceras_registro =
    "EFEMERIDES ECUATORIALES EQUIN. 2000,0\r\n"
    "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag\r\n\r\n";

TEST_F(FallosEntrada, UnArchivoQueNoEsRegularEsElError75) {
  // A field file that is a device or a FIFO, and a log that is a FIFO: 75
  // at the open, before a byte is read; no hang, no growth.
  struct caso {
    const char* nombre;
    const char* archivo;
    std::function<void()> crear;
    std::string registro;  // the log afterwards
  };
  const caso casos[] = {
      {"peri.txt enlazado a /dev/zero", "peri.txt",
       [] { std::filesystem::create_symlink("/dev/zero", "peri.txt"); }, cabeceras_registro},
      {"peri.txt enlazado a /dev/urandom", "peri.txt",
       [] { std::filesystem::create_symlink("/dev/urandom", "peri.txt"); }, cabeceras_registro},
      {"nombre.txt es una FIFO", "nombre.txt", [] { mkfifo("nombre.txt", 0644); },
       cabeceras_registro},
      {"EFC2000.DAT es una FIFO", "EFC2000.DAT", [] { mkfifo("EFC2000.DAT", 0644); }, "<fifo>"},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    apoyo::carpeta_temporal propia;
    escribir_catalogo(tres_cometas());
    std::filesystem::remove(c.archivo);
    c.crear();
    auto r = apoyo::ejecutar_bajo_fallo(efemerides());
    EXPECT_FALSE(r.colgado);
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.pantalla.find("\nPath/File access error in line "), std::string::npos)
        << r.pantalla;
    EXPECT_EQ(r.errores, "efemerides: " + std::string(c.archivo) + ": Path/File access error\n");
    if (c.registro != "<fifo>") {
      EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), c.registro);
    }
  }
}

TEST_F(FallosEntrada, UnaEntradaSinFinDeLineaCuestaTiempoYNoMemoria) {
  // Standard input from /dev/zero: one endless line at the first question.
  // Under a 256 MB address-space limit the program keeps running (only the
  // line's first 255 characters are kept) until SIGTERM ends it as a break.
  escribir_catalogo(tres_cometas());
  auto p = efemerides();
  p.archivo_entrada = "/dev/zero";
  p.senal = SIGTERM;
  p.senal_tras_segundos = 2;
  if (!apoyo::con_sanitizador) p.limite_memoria = 256ul << 20;
  auto r = apoyo::ejecutar_bajo_fallo(p);
  EXPECT_FALSE(r.colgado);
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.errores, "efemerides: terminado por la se\u00f1al SIGTERM\n");
  EXPECT_TRUE(r.pantalla.ends_with("INICIO PROG.(4)? *Break*")) << r.pantalla.substr(0, 300);
}

TEST_F(FallosEntrada, MemoriaAgotadaEsElError7) {
  // A field file of 1 GB (sparse: it takes no disk) under a 512 MB limit:
  // loading it fails, and the run stops with the program's own report; the
  // log holds the run's headers, complete.
  if (apoyo::con_sanitizador) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  escribir_catalogo(tres_cometas());
  ASSERT_EQ(truncate("peri.txt", 1l << 30), 0);
  auto p = efemerides();
  p.limite_memoria = 512ul << 20;
  auto r = apoyo::ejecutar_bajo_fallo(p);
  EXPECT_FALSE(r.colgado);
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.pantalla.find("\nOut of memory in line "), std::string::npos) << r.pantalla;
  EXPECT_EQ(r.errores, "efemerides: peri.txt: Out of memory\n");
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), cabeceras_registro);
}

TEST_F(FallosEntrada, ConLaSalidaCerradaElRegistroNoRecibeLaPantalla) {
  // `efemerides >&-`: the screen goes to /dev/null, the log gets only its
  // own lines, exactly those of the same run with the screen open.
  escribir_catalogo(tres_cometas());
  auto abierta = apoyo::ejecutar_bajo_fallo(efemerides());
  ASSERT_EQ(abierta.estado, 0);
  const std::string registro = apoyo::leer_bytes("EFC2000.DAT");
  ASSERT_TRUE(registro.starts_with(cabeceras_registro));
  std::filesystem::remove("EFC2000.DAT");
  auto p = efemerides();
  p.sin_salida = true;
  auto cerrada = apoyo::ejecutar_bajo_fallo(p);
  EXPECT_EQ(cerrada.estado, 0);
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), registro);
}

TEST_F(FallosEntrada, UnaPantallaQueNoSePuedeEscribirSeDiceYSale1) {
  // `efemerides > /dev/full`: the screen fails at its first write; one line
  // on standard error gives the reason, the run goes on, and the log is
  // exactly that of the same run with the screen open.
  // Three comets of 400 dates each: a screen of some 80 KB, written in more
  // than one write.
  const std::string guion = "4\n\n99\n3\n400\n1\n1\n2027\n3\n15\n";
  escribir_catalogo(tres_cometas());
  auto abierta = apoyo::ejecutar_bajo_fallo(efemerides(guion));
  ASSERT_EQ(abierta.estado, 0);
  ASSERT_GT(abierta.pantalla.size(), 70000u);
  const std::string registro = apoyo::leer_bytes("EFC2000.DAT");
  std::filesystem::remove("EFC2000.DAT");
  auto p = efemerides(guion);
  p.archivo_salida = "/dev/full";
  auto llena = apoyo::ejecutar_bajo_fallo(p);
  EXPECT_FALSE(llena.colgado);
  EXPECT_EQ(llena.estado, 1);
  EXPECT_EQ(llena.errores,
            "efemerides: no se puede escribir la salida est\u00e1ndar: No space left on device\n");
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), registro);
  // A reader that goes away after one byte (`efemerides | head -c 1`) is
  // let go quietly: status 0, no word, the log whole all the same.
  std::filesystem::remove("EFC2000.DAT");
  apoyo::escribir_bytes("guion.txt", guion);
  const std::string linea = "bash -c '" + std::string(EFEMERIDES_BIN) +
                            " <guion.txt 2>errores.txt | head -c 1 >/dev/null; "
                            "exit ${PIPESTATUS[0]}'";
  const int estado = std::system(linea.c_str());
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
  EXPECT_EQ(apoyo::leer_bytes("errores.txt"), "");
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), registro);
}

}  // namespace
