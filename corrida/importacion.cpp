#include "corrida/importacion.h"

#include <cstddef>
#include <string>
#include <vector>

#include "catalogo/campos.h"
#include "catalogo/numeros_archivo.h"
#include "sesion/archivos.h"
#include "sesion/avisos.h"
#include "sesion/cerrojo.h"
#include "sesion/consola.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"
#include "sesion/reemplazo.h"

using namespace sesion;
using namespace catalogo;

namespace corrida {

namespace {

precision precision_de(tipo_campo tipo) {
  return tipo == tipo_campo::simple ? precision::simple : precision::doble;
}

// A name as the catalogue holds it, and a note when it had to change.
std::string nombre_legible(const std::string& nombre) {
  std::string legible = nombre_para_catalogo(nombre);
  if (legible != nombre)
    avisar("el nombre \"" + cp437_a_utf8(nombre) +
           "\" lleva comas, comillas dobles o saltos de l\u00ednea, que el programa no puede "
           "leer en nombre.txt; se escribe \"" +
           cp437_a_utf8(legible) + "\"");
  return legible;
}

void escribir_valor(int numero_archivo, const valor_leido& valor, tipo_campo tipo) {
  if (tipo == tipo_campo::texto)
    escribir_texto(numero_archivo, valor.texto, true);
  else if (tipo == tipo_campo::nombre)
    escribir_texto(numero_archivo, nombre_legible(valor.texto), true);
  else
    escribir_numero(numero_archivo, valor.numero, precision_de(tipo), true);
}

// Runs `un_registro` for record number `registro`; an error in the source
// names the record: "elem4.txt, registro 2, línea 3".
void registro_nombrado(std::string_view fuente, int registro,
                       const std::function<void()>& un_registro) {
  try {
    un_registro();
  } catch (error_de_ejecucion& e) {
    const std::string nombre = nombre_en_disco(fuente);
    if (e.detalle.starts_with(nombre + ","))
      e.detalle.insert(nombre.size(), ", registro " + std::to_string(registro));
    throw;
  }
}

}  // namespace

bool convertir_lista(std::string_view fuente, std::span<const archivo_reemplazado> salidas,
                     const std::function<void()>& un_registro) {
  // The source is read under the lock the replace holds, so that what is
  // written comes from the catalogue as it stands when the set is replaced.
  cerrojo_de_carpeta cerrojo(clase_cerrojo::exclusivo);
  abrir_archivo(fuente, numero_fuente, modo_apertura::lectura);
  if (fin_de_archivo(numero_fuente)) {
    cerrar_archivo(numero_fuente);
    return false;
  }
  escribir_y_reemplazar(salidas, [&] {
    for (int registro = 1; !fin_de_archivo(numero_fuente); ++registro)
      registro_nombrado(fuente, registro, un_registro);
    cerrar_archivo(numero_fuente);
  });
  return true;
}

std::vector<valor_leido> leer_registro(std::span<const tipo_campo> formato) {
  std::vector<valor_leido> registro(formato.size());
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] == tipo_campo::texto || formato[i] == tipo_campo::nombre)
      registro[i].texto = leer_valor_texto(numero_fuente);
    else
      registro[i].numero = leer_valor(numero_fuente, precision_de(formato[i]));
  }
  return registro;
}

void escribir_registro(std::span<const valor_leido> registro, std::span<const tipo_campo> formato,
                       std::span<const item_escrito> orden) {
  for (const item_escrito& item : orden) {
    if (item.valor == 0) {
      escribir_valor(item.numero_archivo, valor_leido{"", item.fijo}, item.tipo);
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(item.valor - 1);
    escribir_valor(item.numero_archivo, registro[i], formato[i]);
  }
}

bool importar_lista(std::string_view fuente, std::span<const tipo_campo> formato,
                    std::span<const archivo_reemplazado> salidas,
                    std::span<const item_escrito> orden) {
  return convertir_lista(fuente, salidas,
                         [&] { escribir_registro(leer_registro(formato), formato, orden); });
}

void parar_sin_registros(std::string_view fuente) {
  avisar(std::string(fuente) + " no tiene ning\u00fan cometa: no se cambia ning\u00fan archivo");
  terminar_programa(1);
}

}  // namespace corrida
