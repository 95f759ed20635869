#include "graficos/magnitudes.h"

#include <cmath>
#include <unordered_map>

#include "astro/magnitud.h"
#include "catalogo/laterales.h"
#include "sesion/numeros.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace graficos {

namespace {

constexpr const char* ley_del_mpc =
    "Magnitud: ley del MPC, H + 5 log \u0394 + 2,5 K log r con la K de cada cometa "
    "(pendiente.txt del cat\u00e1logo). Al lado, la de la corrida, la del registro y la pantalla "
    "de "
    "efemerides: H + 5 log \u0394 + 10 log r, K = 4 para todos. Difieren cuanto m\u00e1s se aleja "
    "la K del cometa de 4 y r de 1 UA: para planear la noche, la del MPC (la K que el MPC ajusta "
    "a cada cometa, o la de observaciones --escribir); para comparar con la corrida, la suya.";
constexpr const char* ley_de_la_corrida =
    "Magnitud: ley de la corrida, H + 5 log \u0394 + 10 log r (K = 4 para todos).";

// Each name of "nombre.txt" and the number of its first line.
using numeros_por_nombre = std::unordered_map<std::string, int>;

numeros_por_nombre indice_de_nombres(const std::vector<std::string>& nombres) {
  numeros_por_nombre indice;
  indice.reserve(nombres.size());
  for (std::size_t k = 0; k < nombres.size(); ++k) indice.try_emplace(nombres[k], int(k) + 1);
  return indice;
}

// The comet's K by its name in the catalogue, or none.
std::optional<double> pendiente_por_nombre(const numeros_por_nombre& indice,
                                           const pendientes_catalogo& ley,
                                           const std::string& nombre_cp437) {
  const auto i = indice.find(nombre_cp437);
  if (i == indice.end()) return std::nullopt;
  return pendiente_de(ley, i->second);
}

// The lines' magnitudes by K; false when the header's H cannot be read.
bool recalcular(cometa_registro& c, double k) {
  if (!c.elementos.leidos || c.elementos.g.empty()) return false;
  const double h = leer_numero(c.elementos.g, precision::doble);
  // Tested before the loop, so a false return leaves every line of the comet as it was.
  if (!std::isfinite(h)) return false;
  // A distance of zero has no logarithm; such a line keeps its magnitude while the others change.
  for (linea_tabla& l : c.lineas)
    if (l.delta > 0 && l.r > 0) l.magnitud = magnitud_mpc(h, l.delta, l.r, k);
  return true;
}

}  // namespace

std::vector<std::string> aplicar_ley_de_magnitud(corrida_registro& corrida) {
  std::vector<std::string> notas;
  const std::vector<std::string> nombres = nombres_de_cometas();
  const pendientes_catalogo ley = leer_pendientes(int(nombres.size()));
  if (!ley.motivo.empty())
    notas.push_back("aviso: " + ley.motivo + "; se usa la ley de la corrida (K = 4)");
  if (!ley.de_la_lista || nombres.empty()) {
    corrida.ley_magnitud = ley_de_la_corrida;
    return notas;
  }
  corrida.ley_magnitud = ley_del_mpc;
  const numeros_por_nombre indice = indice_de_nombres(nombres);
  for (cometa_registro& c : corrida.cometas) {
    if (c.lineas.empty()) continue;
    const std::optional<double> k = pendiente_por_nombre(indice, ley, c.nombre_cp437);
    if (!k)
      notas.push_back("el cometa " + c.nombre +
                      " no est\u00e1 en nombre.txt: su magnitud es la del registro (K = 4)");
    else if (!recalcular(c, *k))
      notas.push_back("el cometa " + c.nombre +
                      " no tiene H legible en su cabecera: su magnitud es la del registro (K = 4)");
  }
  return notas;
}

bool con_ley_del_mpc(const corrida_registro& corrida) {
  return corrida.ley_magnitud == ley_del_mpc;
}

std::string ley_de_magnitud(const corrida_registro& corrida) {
  return corrida.ley_magnitud.empty() ? "Magnitud: la del registro." : corrida.ley_magnitud;
}

}  // namespace graficos
