// One comet's elements from the field files.
#include "catalogo/lectura_elementos.h"

#include <optional>

#include "astro/orbita.h"
#include "sesion/reemplazo.h"

using namespace sesion;
using namespace astro;

namespace catalogo {

namespace {

// The field files read below: while `leidos` lacks one of them, the lookup
// may read from the folder, and holds its lock shared so that every file
// comes from one catalogue.
constexpr std::size_t archivos_de_elementos = 10;

}  // namespace

bool leer_elementos(double numero_cometa, elementos_cometa& cometa, fecha_calendario& fecha,
                    campos_leidos& leidos) {
  std::optional<lectura_entera> cerrojo;
  if (leidos.archivos.size() < archivos_de_elementos) cerrojo.emplace();
  const bool con_nombre = leer_campo(leidos, archivo_nombre, numero_cometa, cometa.nombre);
  leer_campo(leidos, archivo_peri, numero_cometa, cometa.peri);
  leer_campo(leidos, archivo_nodo, numero_cometa, cometa.nodo);
  leer_campo(leidos, archivo_inclina, numero_cometa, cometa.inclina);
  leer_campo(leidos, archivo_campo_e, numero_cometa, cometa.campo_e);
  leer_campo(leidos, archivo_campo_q, numero_cometa, cometa.campo_q);
  cometa.campo_e = excentricidad_de_calculo(cometa.campo_e);
  leer_campo(leidos, archivo_magnitud, numero_cometa, cometa.magnitud);
  leer_campo(leidos, archivo_año, numero_cometa, fecha.año);
  leer_campo(leidos, archivo_mes, numero_cometa, fecha.mes);
  leer_campo(leidos, archivo_dia, numero_cometa, fecha.dia);
  cometa.dia_juliano_perihelio = fecha_a_juliana(fecha.año, fecha.mes, fecha.dia);
  return con_nombre;
}

}  // namespace catalogo
