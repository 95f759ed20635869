#include "catalogo/lectura_catalogo.h"

#include <algorithm>
#include <cmath>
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

// Whether one of the perihelion date's files lacks value number `n`.
bool sin_perihelio(const campos_leidos& leidos, int n) {
  for (const valores_de_archivo& a : leidos.archivos)
    if ((a.nombre_archivo == archivo_año || a.nombre_archivo == archivo_mes ||
         a.nombre_archivo == archivo_dia) &&
        a.numeros.size() < std::size_t(n))
      return true;
  return false;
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
    c.cometas.push_back({n, elementos, sin_perihelio(leidos, n)});
  }
  return c;
}

std::string orbita_imposible(const elementos_cometa& e) {
  const double valores[] = {e.campo_q, e.campo_e, double(e.inclina),
                            e.nodo,    e.peri,    e.dia_juliano_perihelio};
  for (double v : valores)
    if (!std::isfinite(v)) return "un valor que no es un n\u00famero";
  if (e.campo_q <= 0) return "q no positiva";
  if (e.campo_e < 0) return "e negativa";
  if (e.inclina < 0 || e.inclina > 180) return "inclinaci\u00f3n fuera de 0-180";
  if (e.nodo < 0 || e.nodo > 360) return "nodo fuera de 0-360";
  if (e.peri < 0 || e.peri > 360) return "perihelio fuera de 0-360";
  return "";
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
    std::string motivo =
        n.sin_perihelio ? "sin fecha del perihelio" : orbita_imposible(n.elementos);
    if (!motivo.empty()) {
      c.omitidos.push_back({n.numero, cp437_a_utf8(n.elementos.nombre), motivo});
      continue;
    }
    cometa_con_ley& k = c.cometas.emplace_back();
    k.nombre = cp437_a_utf8(n.elementos.nombre);
    k.pendiente = pendiente_de(c.ley, n.numero);
    if (!epocas.epoca.empty()) k.epoca = epocas.epoca[std::size_t(n.numero) - 1];
    k.cometa = std::move(n);
  }
  return c;
}

}  // namespace catalogo
