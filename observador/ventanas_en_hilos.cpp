#include "observador/ventanas_en_hilos.h"

#include "astro/orbita.h"
#include "sesion/errores.h"
#include "sesion/hilos.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace observador {

std::vector<ventanas_de_cometa> ventanas_de_los_cometas(
    std::size_t n, const std::function<std::vector<ventana>(std::size_t)>& ventanas_de) {
  std::vector<ventanas_de_cometa> resultados(n);
  auto calcular = [&](std::size_t k) {
    // Calls write only their own element of a vector already at full size, so they need no lock.
    ventanas_de_cometa& r = resultados[k];
    try {
      r.ventanas = ventanas_de(k);
    } catch (const fuera_de_limite&) {
      r.fallo = "FUERA DE LIMITE";
    } catch (const error_de_ejecucion& e) {
      r.fallo = std::string(mensaje_de_error(e.codigo));
    } catch (...) {
      r.otro = std::current_exception();
    }
  };
  repartir(n, hilos_para(static_cast<double>(n), cometas_para_hilos), calcular);
  return resultados;
}

}  // namespace observador
