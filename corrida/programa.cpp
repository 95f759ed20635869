// The menu choice and what it starts.
#include "corrida/programa.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "corrida/corrida.h"
#include "corrida/dialogo.h"
#include "corrida/herramientas.h"
#include "sesion/cerrojo.h"
#include "sesion/consola.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

// The interactive program's limit to a wait for the folder: seconds in
// EFEMERIDES_ESPERA (a plain number, 0 to `segundos_de_espera_maximos`);
// none, or a value that is not one, waits for ever.
constexpr const char* variable_espera = "EFEMERIDES_ESPERA";

void limitar_espera_del_entorno() {
  std::optional<double> segundos;
  double s = 0;
  if (const char* v = std::getenv(variable_espera);
      v && leer_numero_estricto(v, s) && s >= 0 && s <= segundos_de_espera_maximos)
    segundos = s;
  limitar_espera_de_cerrojo(segundos, std::string(variable_espera) + "=SEGUNDOS");
}

}  // namespace

void programa_efemerides() {
  limitar_espera_del_entorno();
  fecha_calendario fecha;  // the run's one calendar-date record
  float opcion = menu_principal();
  if (opcion == 1) preparar_base_datos();
  if (opcion == 2) {
    // The split goes straight on into the run set-up: no screen clear here.
    adaptar_tp(fecha);
    corrida_efemerides(fecha);
  }
  if (opcion == 3) adaptar_elem4();
  apagar_linea_teclas();
  borrar_pantalla();
  corrida_efemerides(fecha);
}

}  // namespace corrida
