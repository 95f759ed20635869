#include "observador/lectura_catalogo.h"

#include <string_view>

#include "astro/calendario.h"
#include "catalogo/campos.h"
#include "catalogo/numeros_archivo.h"
#include "corrida/corrida.h"
#include "sesion/archivos.h"
#include "sesion/aritmetica.h"
#include "sesion/errores.h"

namespace {

// The diagnosis reads the field files under the lookups' own number.
constexpr int archivo_leido = numero_campo;

// The field files in the order the run reads them.
constexpr std::string_view archivos_del_catalogo[] = {
    archivo_nombre,  archivo_peri,     archivo_nodo, archivo_inclina, archivo_campo_e,
    archivo_campo_q, archivo_magnitud, archivo_año,  archivo_mes,     archivo_dia};

catalogo_ilegible ilegible(std::string_view archivo, int valor, codigo_error codigo) {
  cerrar_todos();
  return {nombre_en_disco(archivo), valor, std::string(mensaje_de_error(codigo))};
}

// Reads `archivo` as the lookup for comet `numero` reads it, value by value,
// and returns the value number at which it fails (0: it cannot be opened),
// or -1 when it does not fail.
int valor_que_falla(std::string_view archivo, int numero, codigo_error& codigo) {
  int valor = 0;
  try {
    abrir_archivo(archivo, archivo_leido, modo_apertura::lectura);
    while (!fin_de_archivo(archivo_leido)) {
      ++valor;
      if (archivo == archivo_nombre)
        saltar_valor_texto(archivo_leido);
      else if (valor != numero)
        saltar_valor(archivo_leido, precision::doble);
      else if (archivo == archivo_inclina)
        a_simple(leer_valor(archivo_leido, precision::doble));
      else
        leer_valor(archivo_leido, precision::doble);
    }
    cerrar_archivo(archivo_leido);
    return -1;
  } catch (const error_de_ejecucion& e) {
    codigo = e.codigo;
    return valor;
  }
}

// Which file failed, and where, when the lookup of comet `numero` stopped
// with `codigo`.
catalogo_ilegible diagnosticar(int numero, codigo_error codigo) {
  cerrar_todos();
  for (std::string_view archivo : archivos_del_catalogo) {
    codigo_error codigo_archivo = sin_error;
    int valor = valor_que_falla(archivo, numero, codigo_archivo);
    if (valor >= 0) return ilegible(archivo, valor, codigo_archivo);
  }
  return ilegible("", 0, codigo);
}

}  // namespace

int cometas_en_catalogo() {
  int valores = 0;
  try {
    abrir_archivo(archivo_nombre, archivo_leido, modo_apertura::lectura);
    while (!fin_de_archivo(archivo_leido)) {
      ++valores;
      saltar_valor_texto(archivo_leido);
    }
    cerrar_archivo(archivo_leido);
  } catch (const error_de_ejecucion& e) {
    throw ilegible(archivo_nombre, valores, e.codigo);
  }
  return valores;
}

std::vector<cometa_numerado> leer_catalogo(int cuantos) {
  std::vector<cometa_numerado> cometas;
  elementos_cometa elementos;
  fecha_calendario fecha;
  campos_leidos leidos;  // each field file read once, at comet 1
  for (int n = 1; n <= cuantos; ++n) {
    try {
      leer_elementos(n, elementos, fecha, leidos);
    } catch (const error_de_ejecucion& e) {
      throw diagnosticar(n, e.codigo);
    }
    cometas.push_back({n, elementos});
  }
  return cometas;
}
