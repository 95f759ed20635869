// The powers of ten of the number writers, each exact in its type.
#pragma once

#include <array>
#include <cstddef>

namespace sesion {

// 10^0 to 10^(N - 1) in `T`; `N` must keep the last exact (20 for
// std::uint64_t, 16 for double, 39 for unsigned __int128).
template <typename T, std::size_t N>
inline constexpr std::array<T, N> potencias_de_diez = [] {
  std::array<T, N> p{};
  T v = 1;
  for (T& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}();

}  // namespace sesion
