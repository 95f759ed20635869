// The main menu and the set-up dialog of an ephemeris run.
#include "corrida/dialogo.h"

#include <span>
#include <string_view>

#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

constexpr std::string_view lineas_menu[] = {
    "PREPARACION DE BASE DE DATOS -ELEM4.TXT- HOME P. X.VORTAN(1)",
    "ADAPTACION DE -TP.TXT-(2), ADAPTACION -ELEM4.TXT- SOFT. BISQUE (3)",
};
constexpr std::string_view pregunta_menu = "INICIO PROG.(4)";

// The sponsor banner, fifteen lines.
constexpr std::string_view banner[] = {
    "VELMARIS 2002",
    "C/ ESTRELLA POLAR, 14, 3 B",
    "28040 MADRID (ESPA\xA5"
    "A)",
    "TEL. 91 555 01 23   FAX 91 555 01 24",
    "WWW.VELMARIS.ES",
    "",
    "VELMARIS SERVICIO DE CALCULO Y SOFTWARE:",
    "ESTUDIOS ESTADISTICOS, ASTRONOMIA, ROBOTICA,",
    "ESTUDIOS DE MERCADO, INGENIERIA, MECANICA, TEC. MILITAR,",
    "ARQUITECTURA, CALEFACCION, ANTENAS PARABOLICAS, MATEMATICA,",
    "PROGRAMACION LINEAL, AERONAUTICA, ASTRONAUTICA, GEODESIA, TECNOLOGIA,",
    "RESISTENCIA DE MATERIALES, FISICA, METEOROLOGIA, CARTOGRAFIA,",
    "Solicite informaci\xA2n sin compromiso.   (pulse una tecla)",
    "",
    "",
};

constexpr std::string_view titulo = " ***EFEMERIDES ECUATORIALES DE GRUPOS DE COMETAS***";

// Each entry ends its own line on the screen, so an empty entry in the list gives a blank line.
void escribir_lineas(std::span<const std::string_view> lineas) {
  for (std::string_view l : lineas) escribir_texto(pantalla, l, true);
}

// A question asked after a text that keeps the cursor on its line; an
// input that ends there is named by that text.
double pedir_tras_texto(std::string_view texto) {
  // No line end here, and the number is then asked with an empty prompt, so the answer is typed
  // right after the text.
  escribir_texto(pantalla, texto, false);
  // The texts are CP437 bytes, such as \xA5 in the year question, so the name given to the failed
  // input is converted to UTF-8.
  return nombrando([&] { return "pregunta \"" + cp437_a_utf8(texto) + "\""; },
                   [] { return pedir_numero("", precision::doble); });
}

// The brief pause after the key: an empty count to 8000 in single precision.
void pausa_breve() {
  // Being volatile keeps the compiler from removing a loop that has no other effect. The count
  // runs from 1 to 8000 and stops at 8001; a float holds these whole numbers exactly, so adding 1
  // always advances it.
  volatile float contador = 1;
  while (contador <= 8000) {
    float siguiente = contador + 1;
    contador = siguiente;
  }
}

// Needs `opcion_cielo` already answered. The limits are stored as packed numbers just as typed:
// 12.30 stays 12.30, not 12.5 hours.
void preguntar_sector(parametros_corrida& p) {
  p.ar_maxima = 90;
  p.ar_minima = -90;
  p.dec_maxima = 100;
  p.dec_minima = -100;
  // Only an exact 1 keeps the wide limits set above; 2, but also 0 or 1.5, goes on to the four
  // questions, whose answers replace them.
  if (p.opcion_cielo == 1) return;
  escribir_texto(pantalla, "PODRA ESTUDIAR SI EXISTEN COMETAS EN UN SECTOR DEL CIELO.", true);
  p.ar_maxima = pedir_numero("MARQUE LOS LIMITES DEL SECTOR. ASCENSION RECTA MAXIMA (HH.MM)",
                             precision::doble);
  p.ar_minima = pedir_numero("ASCENSION RECTA MINIMA (HH.MM)", precision::doble);
  p.dec_maxima = pedir_numero("DECLINACION MAXIMA (GG.MM)", precision::doble);
  p.dec_minima = pedir_numero("DECLINACION MINIMA (GG.MM)", precision::doble);
}

void preguntar_fecha_inicial(fecha_calendario& fecha) {
  escribir_texto(pantalla, "TIEMPO DE LA EFEMERIDE INICIAL ", false);
  borrar_pantalla();
  fecha.año = pedir_tras_texto("A\xA5O=");
  fecha.mes = pedir_tras_texto("MES=");
  fecha.dia = pedir_tras_texto("DIA=");
}

}  // namespace

// The log must be open by now, which `preparar_corrida` sees to; the name and table lines of every
// comet pass through here too.
void escribir_en_ambos(std::string_view linea) {
  escribir_texto(pantalla, linea, true);
  escribir_texto(registro_efemerides, linea, true);
}

float menu_principal() {
  escribir_lineas(lineas_menu);
  return static_cast<float>(pedir_numero(pregunta_menu, precision::simple));
}

// Returns with `fecha_inicial` still 0. The caller has to set it before building the table of
// dates, which starts from that day.
parametros_corrida preparar_corrida(fecha_calendario& fecha) {
  escribir_lineas(banner);
  // Opened for appending, so what earlier runs logged stays in place. The log then remains open
  // through the whole run until `terminar_corrida` closes it.
  abrir_archivo(nombre_registro, registro_efemerides, modo_apertura::añadir);
  esperar_tecla();
  pausa_breve();
  borrar_pantalla();

  parametros_corrida p;
  escribir_texto(pantalla, "", true);
  escribir_texto(pantalla, titulo, true);
  escribir_texto(pantalla, "", true);
  p.limite_magnitud =
      pedir_numero("HASTA QUE MAGNITUD LE INTERESA LAS EFEMERIDES ", precision::doble);
  p.numero_cometas = pedir_numero("NUMERO DE COMETAS A ESTUDIAR ", precision::doble);
  // The count may be typed with a fraction: 2.5 gives two dates per comet, because the third
  // count, 3, already exceeds it.
  p.numero_efemerides = pedir_tras_texto("NUMERO DE EFEMERIDES PARA CADA COMETA");
  p.intervalo_dias = pedir_tras_texto("INTERVALO EN DIAS=");
  p.opcion_cielo = pedir_numero("PARA EL TOTAL DEL CIELO PULSE (1). PARA UN SECTOR DETERMINADO (2)",
                                precision::doble);
  preguntar_sector(p);
  preguntar_fecha_inicial(fecha);
  return p;
}

void cabeceras_de_corrida() {
  escribir_en_ambos(cabecera_corrida);
  escribir_en_ambos(cabecera_columnas);
}

// Closing comes first because `terminar_programa` does not come back.
void terminar_corrida() {
  cerrar_archivo(registro_efemerides);
  terminar_programa(0);
}

}  // namespace corrida
