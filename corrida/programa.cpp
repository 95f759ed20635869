// The menu choice and what it starts.
#include "corrida/programa.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "catalogo/herramientas.h"
#include "corrida/corrida.h"
#include "sesion/cerrojo.h"
#include "sesion/consola.h"
#include "corrida/dialogo.h"

namespace {

// The interactive program's limit to a wait for the folder: seconds in
// EFEMERIDES_ESPERA (a plain number, 0 or more); none, or a value that is
// not one, waits for ever.
constexpr const char* variable_espera = "EFEMERIDES_ESPERA";

void limitar_espera_del_entorno() {
  std::optional<double> segundos;
  if (const char* v = std::getenv(variable_espera)) espera_de_texto(v, segundos);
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
