#include "catalogo/importacion.h"

#include <cstddef>
#include <vector>

#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "catalogo/numeros_archivo.h"
#include "sesion/reemplazo.h"

namespace {

// Both callers settle the text kinds first, so only doble and simple reach this choice.
precision precision_de(tipo_valor tipo) {
  return tipo == tipo_valor::simple ? precision::simple : precision::doble;
}

void escribir_valor(int numero_archivo, const valor_leido& valor, tipo_valor tipo) {
  if (tipo == tipo_valor::texto)
    escribir_texto(numero_archivo, valor.texto, true);
  else
    escribir_numero(numero_archivo, valor.numero, precision_de(tipo), true);
}

}  // namespace

void convertir_lista(std::string_view fuente, std::span<const archivo_reemplazado> salidas,
                     const std::function<void()>& un_registro) {
  abrir_archivo(fuente, numero_fuente, modo_apertura::lectura);
  escribir_y_reemplazar(salidas, [&] {
    while (!fin_de_archivo(numero_fuente)) un_registro();
    cerrar_archivo(numero_fuente);
  });
}

std::vector<valor_leido> leer_registro(std::span<const tipo_valor> formato) {
  std::vector<valor_leido> registro(formato.size());
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] == tipo_valor::texto)
      registro[i].texto = leer_valor_texto(numero_fuente);
    else
      registro[i].numero = leer_valor(numero_fuente, precision_de(formato[i]));
  }
  return registro;
}

void escribir_registro(std::span<const valor_leido> registro, std::span<const tipo_valor> formato,
                       std::span<const item_escrito> orden) {
  for (const item_escrito& item : orden) {
    // The type picks which half counts: texto writes the empty text, doble writes fijo.
    if (item.valor == 0) {
      escribir_valor(item.numero_archivo, valor_leido{"", item.fijo}, item.tipo);
      continue;
    }
    // Value 5 is registro[4]; the layout's type applies here, not item.tipo.
    const std::size_t i = static_cast<std::size_t>(item.valor - 1);
    escribir_valor(item.numero_archivo, registro[i], formato[i]);
  }
}

void importar_lista(std::string_view fuente, std::span<const tipo_valor> formato,
                    std::span<const archivo_reemplazado> salidas, std::span<const item_escrito> orden) {
  convertir_lista(fuente, salidas,
                  [&] { escribir_registro(leer_registro(formato), formato, orden); });
}
