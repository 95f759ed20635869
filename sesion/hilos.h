// Worker threads for the commands' big jobs: how many, and a loop over a
// job's parts spread over them.
#pragma once

#include <cstddef>
#include <functional>

namespace sesion {

// The most threads any job takes; a larger EFEMERIDES_HILOS is taken as this.
inline constexpr unsigned hilos_maximos = 256;

// The threads a job of `trabajo` units runs on: EFEMERIDES_HILOS when it is
// set to a whole number (0 or 1: the caller's thread alone), else every core
// this process may run on, up to `utiles` (the most the job can keep busy),
// when `trabajo` reaches `trabajo_minimo`, else 1. A value of
// EFEMERIDES_HILOS that is not a whole number counts as not set.
unsigned hilos_para(double trabajo, double trabajo_minimo, unsigned utiles = hilos_maximos);

// Calls parte(0) to parte(n - 1), each once, on `hilos` threads (the
// caller's thread is one of them), and returns when all are done. `parte`
// must let no exception out: each keeps its own outcome. Where the system
// starts fewer threads, those started do the parts.
void repartir(std::size_t n, unsigned hilos, const std::function<void(std::size_t)>& parte);

}  // namespace sesion
