// The comet step and the comet header block.
#include <iterator>
#include <string_view>
#include <utility>

#include "astro/calendario.h"
#include "catalogo/campos.h"
#include "catalogo/lectura_elementos.h"
#include "catalogo/textos_registro.h"
#include "corrida/corrida.h"
#include "sesion/archivos.h"
#include "sesion/avisos.h"
#include "sesion/consola.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

// The labels of the elements line, and the magnitude parameter's label
// on the screen and in the log.
constexpr std::string_view etiquetas_de_elementos[] = {
    "T=", " PERI=", " NODO=", " INCL=", " EXC=", " Q="};
constexpr std::string_view etiqueta_h = " H=", etiqueta_g = " G=";

// The elements line, item by item (so the screen's 80-column rule may break
// it), ending with `etiqueta_magnitud` and the magnitude parameter.
void linea_de_elementos(int destino, const numeros_de_cabecera& numeros,
                        std::string_view etiqueta_magnitud) {
  for (std::size_t k = 0; k < numeros.textos.size(); ++k) {
    escribir_texto(
        destino,
        k < std::size(etiquetas_de_elementos) ? etiquetas_de_elementos[k] : etiqueta_magnitud,
        false);
    escribir_texto(destino, numeros.textos[k], false);
  }
  terminar_linea(destino);
}

// The log's bytes written out together at a comet step: some 250 table
// lines. A write of the log per comet of a few lines cost the run's thread
// more than a worker's places (docs/velocidad.md).
constexpr std::size_t registro_por_escritura = 16 * 1024;

void linea_de_titulo(int destino, const elementos_cometa& cometa) {
  escribir_texto(destino, inicio_titulo_cometa, false);
  escribir_texto(destino, cometa.nombre, false);
  escribir_texto(destino, fin_titulo_cometa, true);
}

// Once per run, the first comet that "nombre.txt" does not hold: it and the
// comets after it keep the last comet's elements.
void avisar_catalogo_agotado(const parametros_corrida& parametros, const estado_corrida& estado) {
  auto texto = [](double v) { return numero_sin_blanco(v, precision::doble); };
  avisar("aviso: se piden " + texto(parametros.numero_cometas) +
         " cometas y nombre.txt acaba antes del cometa " + texto(estado.numero_cometa) +
         "; \u00e9ste y los siguientes conservan los elementos del cometa anterior");
}

}  // namespace

bool paso_de_cometa(const parametros_corrida& parametros, estado_corrida& estado) {
  // The comets before this one reach the disk once they fill
  // `registro_por_escritura`: a run killed later loses the comet under way
  // and less than that of the comets before it.
  vaciar_archivo_desde(registro_efemerides, registro_por_escritura);
  estado.numero_cometa = estado.numero_cometa + 1;
  estado.dia_juliano_actual = parametros.fecha_inicial;
  estado.nombre_impreso = false;
  terminar_linea(registro_efemerides);
  estado.contador_efemerides = 0;
  return estado.numero_cometa <= parametros.numero_cometas;
}

void avisar_si_agotado(const parametros_corrida& parametros, estado_corrida& estado,
                       bool con_nombre) {
  if (con_nombre || estado.catalogo_agotado) return;
  avisar_catalogo_agotado(parametros, estado);
  estado.catalogo_agotado = true;
}

bool siguiente_cometa(const parametros_corrida& parametros, estado_corrida& estado,
                      elementos_cometa& cometa, fecha_calendario& fecha, campos_leidos& leidos) {
  if (!paso_de_cometa(parametros, estado)) return false;
  avisar_si_agotado(parametros, estado,
                    leer_elementos(estado.numero_cometa, cometa, fecha, leidos));
  cabecera_cometa(cometa);
  return true;
}

numeros_de_cabecera numeros_de_la_cabecera(const elementos_cometa& cometa) {
  const std::pair<double, precision> numeros[] = {
      {cometa.dia_juliano_perihelio, precision::doble},
      {cometa.peri, precision::doble},
      {cometa.nodo, precision::doble},
      {cometa.inclina, precision::simple},
      {cometa.campo_e, precision::doble},
      {cometa.campo_q, precision::doble},
      {cometa.magnitud, precision::doble},
  };
  numeros_de_cabecera n;
  for (std::size_t k = 0; k < n.textos.size(); ++k) {
    n.textos[k] = numero_a_texto(numeros[k].first, numeros[k].second);
    n.textos[k] += ' ';
  }
  return n;
}

void cabecera_cometa(const elementos_cometa& cometa) {
  cabecera_cometa(cometa, numeros_de_la_cabecera(cometa));
}

void cabecera_cometa(const elementos_cometa& cometa, const numeros_de_cabecera& numeros) {
  terminar_linea(pantalla);
  terminar_linea(registro_efemerides);
  linea_de_titulo(pantalla, cometa);
  linea_de_titulo(registro_efemerides, cometa);
  linea_de_elementos(pantalla, numeros, etiqueta_h);
  linea_de_elementos(registro_efemerides, numeros, etiqueta_g);
  escribir_en_ambos(cabecera_columnas);
}

}  // namespace corrida
