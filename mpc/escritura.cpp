#include "mpc/escritura.h"

#include <string>

#include "catalogo/campos.h"
#include "sesion/consola.h"
#include "sesion/cp437.h"
#include "sesion/numeros.h"
#include "sesion/reemplazo.h"

using namespace sesion;
using namespace catalogo;

namespace mpc {

namespace {

void numero_doble(int n, double v) { escribir_numero(n, v, precision::doble, true); }

// One comet's line in each file of the catalogue: the names, elements and
// "tp.txt" as menu choice 1 writes them, "magnitud.txt" as choice 3 and the
// date files as choice 2 splits them from "tp.txt".
void lineas_del_cometa(const cometa_mpc& c) {
  escribir_texto(numero_nombre, utf8_a_cp437(c.nombre), true);
  numero_doble(numero_peri, c.peri.valor);
  numero_doble(numero_nodo, c.nodo.valor);
  escribir_numero(numero_inclina, c.inclina.valor, precision::simple, true);
  numero_doble(numero_campo_q, c.q.valor);
  numero_doble(numero_campo_e, c.e.valor);
  numero_doble(numero_magnitud, c.h.valor);
  numero_doble(numero_año, c.año.valor);
  numero_doble(numero_mes, c.mes.valor);
  numero_doble(numero_dia, c.dia.valor);
  escribir_texto(numero_tp, texto_tp(c), true);
  escribir_texto(numero_pendiente, c.k.texto, true);
  escribir_texto(numero_epoca, c.epoca.texto, true);
}

std::string entre_comillas(std::string_view t) {
  std::string s;
  s.reserve(t.size() + 2);
  s += '"';
  s += t;
  s += '"';
  return s;
}

std::string numero_o_cero(const valor_publicado& v) { return v.texto.empty() ? "0" : v.texto; }

// Records of "elem4.txt". Texts are quoted, so that a comma in a reference
// ("76, 1135") stays inside its value.
std::string registro_primera(const cometa_mpc& c) {
  return entre_comillas(utf8_a_cp437(c.nombre)) + "," + entre_comillas(texto_tp(c)) + "," +
         c.q.texto + "," + c.e.texto + "," + c.peri.texto + "," + c.nodo.texto + "," +
         c.inclina.texto + "," + numero_o_cero(c.epoca) + "," + entre_comillas(c.referencia) + "," +
         entre_comillas(c.designacion);
}

std::string registro_segunda(const cometa_mpc& c) {
  return entre_comillas(utf8_a_cp437(c.nombre)) + "," + numero_o_cero(c.epoca) + "," +
         entre_comillas(texto_tp(c)) + "," + c.q.texto + "," + c.e.texto + "," + c.peri.texto +
         "," + c.nodo.texto + "," + c.inclina.texto + "," + c.h.texto + "," + numero_o_cero(c.k) +
         "," + entre_comillas(c.referencia);
}

// "elem4.txt" as a set of one file.
constexpr archivo_reemplazado archivo_elem4[] = {{numero_fuente, "elem4.txt"}};

}  // namespace

void escribir_catalogo_mpc(const std::vector<cometa_mpc>& cometas) {
  escribir_y_reemplazar(catalogo_mpc, [&] {
    for (const cometa_mpc& c : cometas) lineas_del_cometa(c);
  });
}

void escribir_elem4_mpc(const std::vector<cometa_mpc>& cometas, disposicion_elem4 disposicion) {
  escribir_y_reemplazar(archivo_elem4, [&] {
    for (const cometa_mpc& c : cometas)
      escribir_texto(
          numero_fuente,
          disposicion == disposicion_elem4::primera ? registro_primera(c) : registro_segunda(c),
          true);
  });
}

}  // namespace mpc
