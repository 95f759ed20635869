// The program's ends: the normal end, the error stop with its report and the
// break, each closing every file.
#include <unistd.h>

#include <csignal>
#include <functional>
#include <new>
#include <string>

#include "sesion/archivos.h"
#include "sesion/avisos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

namespace sesion {

namespace {

void pausa_breve() { usleep(200000); }

// On the console (not redirected): the prompt, a short pause, the keys
// typed ahead discarded, then one key.
void pulse_para_volver() {
  if (!consola_interactiva()) return;
  terminar_linea(pantalla);
  mostrar_en_pantalla("Hit any key to return to system");
  vaciar_pantalla();
  pausa_breve();
  esperar_tecla_nueva();
  terminar_linea(pantalla);
}

std::string hexadecimal(unsigned v) {
  static const char cifras[] = "0123456789ABCDEF";
  std::string s(4, '0');
  for (int k = 3; k >= 0; --k, v >>= 4) s[static_cast<std::size_t>(k)] = cifras[v & 0xF];
  return s;
}

// The report on the screen, and on standard error one line naming what
// failed ("peri.txt, línea 2: Overflow").
void informe_de_error(const error_de_ejecucion& e) {
  terminar_linea(pantalla);
  mostrar_en_pantalla(mensaje_de_error(e.codigo));
  mostrar_en_pantalla(" in line " + std::to_string(e.linea) + " of module EFEMERID at address " +
                      hexadecimal(e.direccion >> 16) + ":" + hexadecimal(e.direccion & 0xFFFF));
  terminar_linea(pantalla);
  std::string linea = e.detalle;
  if (!linea.empty()) linea += ": ";
  linea += mensaje_de_error(e.codigo);
  avisar(linea);
}

std::string nombre_de_señal(int señal) {
  switch (señal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return std::to_string(señal);
  }
}

// Closes every file; a failure while closing (a full disk) gets its report.
// Every file is closed even then, so one pass is enough.
int cerrar_con_informe(int estado) {
  try {
    cerrar_todos();
  } catch (const error_de_ejecucion& e) {
    informe_de_error(e);
    estado = 1;
  }
  return estado;
}

int terminar(int estado, bool con_tecla) {
  estado = cerrar_con_informe(estado);
  if (con_tecla) {
    try {
      pulse_para_volver();
    } catch (...) {
    }
  }
  vaciar_pantalla();
  return estado;
}

}  // namespace

int ejecutar_programa(const std::function<void()>& programa) {
  abrir_consola();
  int estado = 0;
  try {
    programa();
    estado = terminar(0, false);
  } catch (const fin_del_programa& f) {
    estado = terminar(f.estado, false);
  } catch (const error_de_ejecucion& e) {
    informe_de_error(e);
    estado = terminar(1, true);
  } catch (const interrupcion_de_usuario&) {
    mostrar_en_pantalla("*Break*");
    estado = terminar(1, true);
  } catch (const terminacion_por_señal& t) {
    // As the break, without the key: whoever sent the signal is not at it.
    mostrar_en_pantalla("*Break*");
    avisar("terminado por la se\u00f1al " + nombre_de_señal(t.señal));
    estado = terminar(1, false);
  } catch (const std::bad_alloc&) {
    informe_de_error(error_en(memoria_agotada));
    estado = terminar(1, true);
  }
  cerrar_consola();
  return pantalla_perdida() ? 1 : estado;
}

}  // namespace sesion
