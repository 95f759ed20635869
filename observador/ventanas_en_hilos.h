// The windows of a night's comets computed side by side on worker threads.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "astro/elementos.h"
#include "observador/ventanas.h"

// The night of one comet: its windows, or why it could not be computed.
struct ventanas_de_cometa {
  std::vector<ventana> ventanas;
  std::string fallo;         // "FUERA DE LIMITE" or the run-time error's message; empty if none
  std::exception_ptr otro;   // any other failure, for the caller to throw in its turn
};

// Comet-nights below which a night is computed on the caller's thread alone:
// a thread's start costs about what one comet's night costs.
inline constexpr double cometas_para_hilos = 64;

// `ventanas_del_cometa` of comets 0 to n - 1 (`cometa(k)` gives comet k's
// elements) in night `noche`, in the comets' order, on the threads that
// `hilos_para` gives for n comets.
std::vector<ventanas_de_cometa> ventanas_de_los_cometas(
    std::size_t n, const std::function<const elementos_cometa&(std::size_t)>& cometa,
    const noche_muestreada& noche, const criterio_ventana& criterio);
