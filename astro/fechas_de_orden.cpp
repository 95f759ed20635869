#include "astro/fechas_de_orden.h"

#include <string>

using namespace sesion;

namespace astro {

valor_opcion fecha(fecha_calendario& destino, bool* dada) {
  return leido_por(tipo_valor::fecha, [&destino, dada](const std::string& v) {
    fecha_calendario f;
    std::string e = fecha_de_texto(v, f);
    if (!e.empty()) return e;
    destino = f;
    if (dada) *dada = true;
    return e;
  });
}

valor_opcion fecha(std::optional<fecha_calendario>& destino) {
  return leido_por(tipo_valor::fecha, [&destino](const std::string& v) {
    fecha_calendario f;
    std::string e = fecha_de_texto(v, f);
    if (e.empty()) destino = f;
    return e;
  });
}

valor_opcion intervalo(fecha_calendario& desde, fecha_calendario& hasta, bool* dado) {
  return leido_por(tipo_valor::intervalo, [&desde, &hasta, dado](const std::string& v) {
    fecha_calendario d, h;
    std::string e = intervalo_de_texto(v, d, h);
    if (!e.empty()) return e;
    desde = d, hasta = h;
    if (dado) *dado = true;
    return e;
  });
}

}  // namespace astro
