#include "catalogo/lectura_catalogo.h"

#include <algorithm>
#include <optional>
#include <string>

#include "astro/calendario.h"
#include "catalogo/campos.h"
#include "catalogo/lectura_elementos.h"
#include "sesion/archivos.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"
#include "sesion/reemplazo.h"

using namespace sesion;
using namespace astro;

namespace catalogo {

namespace {

// A run-time error of the lookups as the command reports it: what the file
// layer or the lookup named (the file, and the value's line), else the comet
// being read.
catalogo_ilegible ilegible(const error_de_ejecucion& e, int numero) {
  cerrar_todos();
  return {e.detalle.empty() ? "cometa " + std::to_string(numero) : e.detalle,
          std::string(mensaje_de_error(e.codigo))};
}

}  // namespace

catalogo_leido leer_catalogo(std::optional<int> cuantos) {
  catalogo_leido c;
  elementos_cometa elementos;
  fecha_calendario fecha;
  campos_leidos leidos;  // each field file read once, at comet 1
  // Held from the first file read to the last, so that nombre.txt and the
  // element files come from one catalogue (an interrupted replace recovered
  // first, or the reading refused).
  std::optional<lectura_entera> entera;
  try {
    entera.emplace();
    std::string nombre;
    leer_campo(leidos, archivo_nombre, 1, nombre);
  } catch (const error_de_ejecucion& e) {
    throw ilegible(e, 1);  // the file layer names the file and the line
  }
  c.en_catalogo = int(leidos.archivos.front().textos.size());
  const int hasta = std::min(cuantos.value_or(c.en_catalogo), c.en_catalogo);
  for (int n = 1; n <= hasta; ++n) {
    try {
      leer_elementos(n, elementos, fecha, leidos);
    } catch (const error_de_ejecucion& e) {
      throw ilegible(e, n);
    }
    c.cometas.push_back({n, elementos});
  }
  return c;
}

catalogo_con_ley leer_catalogo_con_ley(std::optional<int> cuantos) {
  lectura_entera entera;
  catalogo_leido leido = leer_catalogo(cuantos);
  catalogo_con_ley c;
  c.en_catalogo = leido.en_catalogo;
  c.ley = leer_pendientes(leido.en_catalogo);
  epocas_catalogo epocas = leer_epocas(leido.en_catalogo);
  c.aviso_epocas = std::move(epocas.motivo);
  for (cometa_numerado& n : leido.cometas) {
    cometa_con_ley& k = c.cometas.emplace_back();
    k.nombre = cp437_a_utf8(n.elementos.nombre);
    k.pendiente = pendiente_de(c.ley, n.numero);
    if (!epocas.epoca.empty()) k.epoca = epocas.epoca[std::size_t(n.numero) - 1];
    k.cometa = std::move(n);
  }
  return c;
}

}  // namespace catalogo
