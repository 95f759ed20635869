# Sourced by empezar.sh and probar.sh: the build users get.
#
# configurar_como_usuario CARPETA [-DOPCION=VALOR...]
#   Configures CARPETA as empezar.sh builds the commands: Release (-O3),
#   the compiler of CXX (g++ when unset), the flags of CXXFLAGS (none when
#   unset), no tests, benchmarks, fuzzers or sanitizers, warnings shown but
#   not errors; then the options given, which probar.sh uses to add the
#   tests and the strict warnings. Every setting is given on every run, so a
#   folder configured earlier with other flags follows them (another
#   compiler makes CMake start the folder's cache afresh).
configurar_como_usuario() {
  local carpeta=$1
  shift
  cmake -S . -B "$carpeta" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="${CXX:-g++}" \
    -DCMAKE_CXX_FLAGS="${CXXFLAGS:-}" -DEFEMERIDES_ESTRICTO=OFF -DEFEMERIDES_TESTS=OFF \
    -DEFEMERIDES_BENCH=OFF -DEFEMERIDES_FUZZ=OFF -DEFEMERIDES_SANITIZE=OFF -DEFEMERIDES_TSAN=OFF \
    "$@"
}
