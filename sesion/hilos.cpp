#include "sesion/hilos.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#include "sesion/entorno.h"

namespace sesion {

namespace {

// The cores this process may run on (its affinity: a run under taskset
// counts the cores it was given).
unsigned nucleos_disponibles() {
  cpu_set_t conjunto;
  if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0)
    return static_cast<unsigned>(CPU_COUNT(&conjunto));
  return std::max(1u, std::thread::hardware_concurrency());
}

// EFEMERIDES_HILOS as a whole number from 0 up, or -1 where it is not set or
// is not such a number.
long hilos_pedidos() {
  const std::optional<long long> n = entero_del_entorno("EFEMERIDES_HILOS");
  return n && *n >= 0 ? long(std::min<long long>(*n, hilos_maximos)) : -1;
}

}  // namespace

unsigned hilos_para(double trabajo, double trabajo_minimo, unsigned utiles) {
  const long pedidos = hilos_pedidos();
  if (pedidos >= 0) return static_cast<unsigned>(std::clamp<long>(pedidos, 1, hilos_maximos));
  if (!(trabajo >= trabajo_minimo)) return 1;
  return std::max(1u, std::min({nucleos_disponibles(), hilos_maximos, utiles}));
}

void repartir(std::size_t n, unsigned hilos, const std::function<void(std::size_t)>& parte) {
  std::atomic<std::size_t> siguiente{0};
  auto trabajar = [&] {
    for (std::size_t k; (k = siguiente.fetch_add(1)) < n;) parte(k);
  };
  const unsigned otros = std::min<std::size_t>(hilos, n) > 1
                             ? static_cast<unsigned>(std::min<std::size_t>(hilos, n)) - 1
                             : 0;
  std::vector<std::thread> obreros;
  try {
    for (unsigned k = 0; k < otros; ++k) obreros.emplace_back(trabajar);
  } catch (const std::system_error&) {
    // No thread left to start: the ones started, and this one, do the rest.
  }
  trabajar();
  for (std::thread& t : obreros) t.join();
}

}  // namespace sesion
