#include "catalogo/importacion.h"

#include <cstddef>
#include <vector>

#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/reemplazo.h"

namespace {

// A read-only output stops the tool before anything is written, as opening
// it to rewrite it would.
void abrir_salidas(std::span<const archivo_salida> salidas) {
  for (const archivo_salida& s : salidas) comprobar_escribible(s.nombre_archivo);
  for (const archivo_salida& s : salidas)
    abrir_archivo(nombre_provisional(s.nombre_archivo), s.numero_archivo, modo_apertura::escritura);
}

// Closes the outputs and removes their provisional files. A second error
// while closing is dropped: the stop already under way is the one reported.
void descartar_salidas(std::span<const archivo_salida> salidas) {
  for (const archivo_salida& s : salidas) {
    try {
      cerrar_archivo(s.numero_archivo);
    } catch (...) {
    }
    borrar_archivo(nombre_provisional(s.nombre_archivo));
  }
}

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

std::string nombre_provisional(std::string_view nombre_archivo) {
  return std::string(nombre_archivo) + ".nuevo";
}

void convertir_lista(std::string_view fuente, std::span<const archivo_salida> salidas,
                     const std::function<void()>& un_registro) {
  abrir_archivo(fuente, archivo_fuente, modo_apertura::lectura);
  try {
    abrir_salidas(salidas);
    while (!fin_de_archivo(archivo_fuente)) un_registro();
    cerrar_archivo(archivo_fuente);
    for (const archivo_salida& s : salidas) cerrar_archivo(s.numero_archivo);
  } catch (...) {
    descartar_salidas(salidas);
    throw;
  }
  for (const archivo_salida& s : salidas)
    reemplazar_archivo(nombre_provisional(s.nombre_archivo), s.nombre_archivo);
}

std::vector<valor_leido> leer_registro(std::span<const tipo_valor> formato) {
  std::vector<valor_leido> registro(formato.size());
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] == tipo_valor::texto)
      registro[i].texto = leer_valor_texto(archivo_fuente);
    else
      registro[i].numero = leer_valor(archivo_fuente, precision_de(formato[i]));
  }
  return registro;
}

void escribir_registro(std::span<const valor_leido> registro, std::span<const tipo_valor> formato,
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

void importar_lista(std::string_view fuente, std::span<const tipo_valor> formato,
                    std::span<const archivo_salida> salidas, std::span<const item_escrito> orden) {
  convertir_lista(fuente, salidas,
                  [&] { escribir_registro(leer_registro(formato), formato, orden); });
}
