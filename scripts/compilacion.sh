# Sourced by empezar.sh and probar.sh: the build users get.
#
# configurar_como_usuario CARPETA [-DOPCION=VALOR...]
#   Configures CARPETA as empezar.sh builds the commands: Release (-O3),
#   the compiler of CXX (g++ when unset), the flags of CXXFLAGS and LDFLAGS
#   (none when unset), no tests, benchmarks, fuzzers or sanitizers, warnings shown but
#   not errors; then the options given, which probar.sh uses to add the
#   tests and the strict warnings. Every setting is given on every run, so a
#   folder configured earlier with other flags follows them; a folder
#   configured for another compiler is configured afresh (--fresh), since
#   CMake cannot change a folder's compiler.
configurar_como_usuario() {
  local carpeta=$1 compilador antes nuevo=()
  shift
  compilador=$(command -v "${CXX:-g++}" || echo "${CXX:-g++}")
  antes=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$carpeta/CMakeCache.txt" 2>/dev/null || true)
  if [ -n "$antes" ] && [ "$(readlink -f "$antes")" != "$(readlink -f "$compilador")" ]; then
    nuevo=(--fresh)
  fi
  cmake "${nuevo[@]}" -S . -B "$carpeta" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compilador" \
    -DCMAKE_CXX_FLAGS="${CXXFLAGS:-}" -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="${LDFLAGS:-}" -DEFEMERIDES_ESTRICTO=OFF -DEFEMERIDES_TESTS=OFF \
    -DEFEMERIDES_BENCH=OFF -DEFEMERIDES_FUZZ=OFF -DEFEMERIDES_SANITIZE=OFF -DEFEMERIDES_TSAN=OFF \
    "$@"
}
