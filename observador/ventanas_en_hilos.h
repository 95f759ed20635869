// The windows of a night's comets computed side by side on worker threads.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "observador/ventanas.h"

namespace observador {

// The night of one comet: its windows, or why it could not be computed.
struct ventanas_de_cometa {
  std::vector<ventana> ventanas;
  std::string fallo;        // "FUERA DE LIMITE" or the run-time error's message; empty if none
  std::exception_ptr otro;  // any other failure, for the caller to throw in its turn
};

// Comet-nights below which a night is computed on the caller's thread alone:
// a thread's start costs about what one comet's night costs.
inline constexpr double cometas_para_hilos = 64;

// The windows of comets 0 to n - 1 of one night, `ventanas_de(k)` giving
// comet k's (`ventanas_del_cometa`), in the comets' order, on the threads
// that `hilos_para` gives for n comets; what stops a comet is kept in its
// place. `ventanas_de` must be safe to call from several threads at once.
std::vector<ventanas_de_cometa> ventanas_de_los_cometas(
    std::size_t n, const std::function<std::vector<ventana>(std::size_t)>& ventanas_de);

}  // namespace observador
