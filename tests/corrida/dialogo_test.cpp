// The main menu and the run set-up dialog through redirected standard input.
#include "corrida/dialogo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "comun/apoyo.h"
#include "corrida/programa.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace corrida;

namespace {

// Ends with a line break, so the menu question, which the tests add themselves together with the
// typed answer, starts a line of its own.
const std::string menu =
    "PREPARACION DE BASE DE DATOS -ELEM4.TXT- HOME P. X.VORTAN(1)\n"
    "ADAPTACION DE -TP.TXT-(2), ADAPTACION -ELEM4.TXT- SOFT. BISQUE (3)\n";

const std::string banner =
    "VELMARIS 2002\n"
    "C/ ESTRELLA POLAR, 14, 3 B\n"
    "28040 MADRID (ESPA\u00d1A)\n"
    "TEL. 91 555 01 23   FAX 91 555 01 24\n"
    "WWW.VELMARIS.ES\n"
    "\n"
    "VELMARIS SERVICIO DE CALCULO Y SOFTWARE:\n"
    "ESTUDIOS ESTADISTICOS, ASTRONOMIA, ROBOTICA,\n"
    "ESTUDIOS DE MERCADO, INGENIERIA, MECANICA, TEC. MILITAR,\n"
    "ARQUITECTURA, CALEFACCION, ANTENAS PARABOLICAS, MATEMATICA,\n"
    "PROGRAMACION LINEAL, AERONAUTICA, ASTRONAUTICA, GEODESIA, TECNOLOGIA,\n"
    "RESISTENCIA DE MATERIALES, FISICA, METEOROLOGIA, CARTOGRAFIA,\n"
    "Solicite informaci\u00f3n sin compromiso.   (pulse una tecla)\n"
    "\n"
    "\n";

// The expected screen includes the typed answers, so 11, 0, 3 and 5 here must change together with
// `respuestas`.
const std::string preguntas =
    "\n ***EFEMERIDES ECUATORIALES DE GRUPOS DE COMETAS***\n\n"
    "HASTA QUE MAGNITUD LE INTERESA LAS EFEMERIDES ? 11\n"
    "NUMERO DE COMETAS A ESTUDIAR ? 0\n"
    "NUMERO DE EFEMERIDES PARA CADA COMETA? 3\n"
    "INTERVALO EN DIAS=? 5\n";

const std::string sector =
    "PODRA ESTUDIAR SI EXISTEN COMETAS EN UN SECTOR DEL CIELO.\n"
    "MARQUE LOS LIMITES DEL SECTOR. ASCENSION RECTA MAXIMA (HH.MM)? 12.3\n"
    "ASCENSION RECTA MINIMA (HH.MM)? 1\n"
    "DECLINACION MAXIMA (GG.MM)? 45\n"
    "DECLINACION MINIMA (GG.MM)? -10.3\n";

const std::string fecha_y_cabeceras =
    "TIEMPO DE LA EFEMERIDE INICIAL \n"
    "A\u00d1O=? 2027\n"
    "MES=? 1\n"
    "DIA=? 1.5\n"
    "EFEMERIDES ECUATORIALES EQUIN. 2000,0\n"
    "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag\n";

// The log of one run of no comets: the two run headers, then the blank line
// of the comet step that ends the run.
const std::string registro_de_una_corrida =
    "EFEMERIDES ECUATORIALES EQUIN. 2000,0\r\n"
    "Fecha     A.R.(2000)Dec.    Delta    r.    Elon.  F.A. Mag\r\n"
    "\r\n";

// In order: magnitude limit, number of comets, dates per comet, interval in days. Zero comets lets
// the runs end normally in a folder that holds no catalogue files.
const std::string respuestas = "11\n0\n3\n5\n";
// The maximum comes before the minimum, right ascension before declination, as the questions ask
// for them.
const std::string respuestas_sector = "12.3\n1\n45\n-10.3\n";
const std::string respuestas_fecha = "2027\n1\n1.5\n";

TEST(Dialogo, CorridaDeTodoElCielo) {
  apoyo::carpeta_temporal carpeta;
  auto r =
      apoyo::ejecutar_guion(programa_efemerides, "4\n\n" + respuestas + "1\n" + respuestas_fecha);
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.pantalla, menu + "INICIO PROG.(4)? 4\n" + banner + preguntas +
                            "PARA EL TOTAL DEL CIELO PULSE (1). PARA UN SECTOR "
                            "DETERMINADO (2)? 1\n" +
                            fecha_y_cabeceras);
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), registro_de_una_corrida);
}

TEST(Dialogo, TodaRespuestaDistintaDeUnoPideElSector) {
  for (std::string cielo : {"2", "0", ""}) {
    SCOPED_TRACE("cielo=" + cielo);
    apoyo::carpeta_temporal carpeta;
    auto r = apoyo::ejecutar_guion(programa_efemerides, "4\n\n" + respuestas + cielo + "\n" +
                                                            respuestas_sector + respuestas_fecha);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.pantalla, menu + "INICIO PROG.(4)? 4\n" + banner + preguntas +
                              "PARA EL TOTAL DEL CIELO PULSE (1). PARA UN SECTOR "
                              "DETERMINADO (2)? " +
                              cielo + "\n" + sector + fecha_y_cabeceras);
  }
}

TEST(Dialogo, LimitesDelSectorYValoresPorOmision) {
  apoyo::carpeta_temporal carpeta;
  parametros_corrida cielo, sector;
  fecha_calendario fecha;
  auto r = apoyo::ejecutar_guion(
      [&] {
        cielo = preparar_corrida(fecha);
        cerrar_archivo(registro_efemerides);
        sector = preparar_corrida(fecha);
      },
      "\n" + respuestas + "1\n" + respuestas_fecha + "\n" + respuestas + "2\n" + respuestas_sector +
          respuestas_fecha);
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(cielo.limite_magnitud, 11);
  EXPECT_EQ(cielo.numero_efemerides, 3);
  EXPECT_EQ(cielo.intervalo_dias, 5);
  EXPECT_EQ(cielo.ar_maxima, 90);
  EXPECT_EQ(cielo.ar_minima, -90);
  EXPECT_EQ(cielo.dec_maxima, 100);
  EXPECT_EQ(cielo.dec_minima, -100);
  EXPECT_EQ(sector.ar_maxima, 12.3);
  EXPECT_EQ(sector.ar_minima, 1);
  EXPECT_EQ(sector.dec_maxima, 45);
  EXPECT_EQ(sector.dec_minima, -10.3);
  EXPECT_EQ(fecha.año, 2027);
  EXPECT_EQ(fecha.mes, 1);
  EXPECT_EQ(fecha.dia, 1.5);
}

TEST(Dialogo, RespuestasMalasSePidenOtraVez) {
  apoyo::carpeta_temporal carpeta;
  auto r = apoyo::ejecutar_guion(programa_efemerides,
                                 "cuatro\n4\n\n11\n1,5\n0\n3\n5\n1\n2027\n1\n1.5\n");
  EXPECT_EQ(r.estado, 0);
  EXPECT_NE(r.pantalla.find("INICIO PROG.(4)? cuatro\n\nRedo from start\nINICIO PROG.(4)? 4\n"),
            std::string::npos);
  EXPECT_NE(r.pantalla.find("NUMERO DE COMETAS A ESTUDIAR ? 1,5\n\nRedo from start\n"
                            "NUMERO DE COMETAS A ESTUDIAR ? 0\n"),
            std::string::npos);
}

TEST(Dialogo, DosCorridasAñadenDosJuegosDeLineas) {
  apoyo::carpeta_temporal carpeta;
  const std::string entrada = "4\n\n" + respuestas + "1\n" + respuestas_fecha;
  EXPECT_EQ(apoyo::ejecutar_guion(programa_efemerides, entrada).estado, 0);
  EXPECT_EQ(apoyo::ejecutar_guion(programa_efemerides, entrada).estado, 0);
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), registro_de_una_corrida + registro_de_una_corrida);
}

TEST(Dialogo, ElRegistroGuardaLosBytesCp437) {
  // The screen shows UTF-8; the program's texts are CP437 bytes, so a log
  // written after the date entry holds no UTF-8: its header lines are ASCII.
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("EFC2000.DAT", "previo \xA4\r\n\x1A");
  auto r =
      apoyo::ejecutar_guion(programa_efemerides, "4\n\n" + respuestas + "1\n" + respuestas_fecha);
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), "previo \xA4\r\n" + registro_de_una_corrida);
}

}  // namespace

namespace {

// A screen that goes away (standard output a pipe whose reader has gone)
// does not end the program before its log is complete.
TEST(Dialogo, UnaPantallaCerradaNoPierdeElRegistro) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir_bytes("entrada.txt", "4\n\n11\n0\n3\n5\n1\n2027\n1\n1.5\n");
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  close(tubo[0]);
  pid_t pid = fork();
  if (pid == 0) {
    int entrada = open("entrada.txt", O_RDONLY);
    dup2(entrada, 0);
    dup2(tubo[1], 1);
    execl(EFEMERIDES_BIN, EFEMERIDES_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(tubo[1]);
  int estado = 0;
  waitpid(pid, &estado, 0);
  EXPECT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), registro_de_una_corrida);
}

}  // namespace
