#!/usr/bin/env bash
# Checks the sources' format (.clang-format), then builds everything and
# runs every test: the suite in a normal build, the
# runs' tests again with the worker threads forced on, the suite again in
# the Release build users get (empezar.sh's flags) with its Debian package,
# the commands built with link-time optimisation (no name defined two ways),
# the suite under AddressSanitizer and UndefinedBehaviorSanitizer, the whole-run
# comparisons and the runs' stops under ThreadSanitizer, and a short bounded
# run of each libFuzzer target. Every build turns warnings into errors
# (EFEMERIDES_ESTRICTO).
# Each build has its own folder (build-pruebas/, build-release/, build-lto/,
# build-san/, build-tsan/, build-fuzz/), so that none reconfigures the build/ of
# empezar.sh.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/paquetes.sh
. scripts/compilacion.sh
asegurar_paquetes cmake g++ make liberfa-dev libcurl4-openssl-dev libboost-dev libgtest-dev libgmock-dev libbenchmark-dev groff-base python3 chromium clang clang-format tzdata \
  dpkg-dev file lintian $(paquete_runtime_clang)
jobs=$(nproc 2>/dev/null || echo 2)

# The project's format is .clang-format's; a source that differs is named.
echo "== the sources' format"
fuentes=$( { git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h'; } |
  grep -v '^\./build')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $fuentes

echo "== normal build"
cmake -S . -B build-pruebas -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFEMERIDES_TESTS=ON \
  -DEFEMERIDES_BENCH=ON -DEFEMERIDES_ESTRICTO=ON >/dev/null
cmake --build build-pruebas -j"$jobs"
ctest --test-dir build-pruebas --output-on-failure -j"$jobs"

# The tests of whole runs, of their stops (FUERA DE LIMITE, errors, a full
# disk) and of the signals, which the runs' threads must not change.
con_hilos='^(hilos_test|senales|fallos_entrada|corrida_test|elementos_test|dialogo|Visibilidad|ReferenciaVisibilidad|Osculacion|PerturbadasVisibilidad)\.|^Fallos\.UnLimite'
echo "== the runs' tests with four worker threads forced on"
EFEMERIDES_HILOS=4 ctest --test-dir build-pruebas --output-on-failure -j"$jobs" -R "$con_hilos"

echo "== Release build as users get it, with the tests and the Debian package"
configurar_como_usuario build-release -DEFEMERIDES_ESTRICTO=ON -DEFEMERIDES_TESTS=ON >/dev/null
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs"

# The commands and the completion writer (which links every room) built
# as users build them, with link-time optimisation, where g++ sees every
# room's types together: a name two rooms define two ways is an error
# (-Werror=odr).
echo "== link-time optimised build of the commands: one definition of every name"
CXXFLAGS="${CXXFLAGS:-} -flto=auto -Werror=odr" LDFLAGS="${LDFLAGS:-} -flto=auto -Werror=odr" \
  configurar_como_usuario build-lto -DEFEMERIDES_ESTRICTO=ON >/dev/null
cmake --build build-lto -j"$jobs" --target efemerides importar_mpc visibilidad graficar observaciones \
  completado

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DEFEMERIDES_SANITIZE=ON -DEFEMERIDES_TESTS=ON \
  -DEFEMERIDES_BENCH=OFF -DEFEMERIDES_ESTRICTO=ON >/dev/null
cmake --build build-san -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-san --output-on-failure -j"$jobs"

echo "== ThreadSanitizer build: the runs' tests, with and without threads forced on"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFEMERIDES_TSAN=ON -DEFEMERIDES_TESTS=ON \
  -DEFEMERIDES_BENCH=OFF -DEFEMERIDES_ESTRICTO=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target test_corrida test_sesion test_catalogo test_observador \
  test_mpc efemerides visibilidad importar_mpc
for hilos in "" 4; do
  EFEMERIDES_HILOS=$hilos TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -R "$con_hilos"
done

if command -v clang++ >/dev/null; then
  echo "== fuzzing (bounded)"
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DEFEMERIDES_FUZZ=ON -DEFEMERIDES_SANITIZE=ON -DEFEMERIDES_TESTS=OFF -DEFEMERIDES_BENCH=OFF \
    -DEFEMERIDES_ESTRICTO=ON >/dev/null
  objetivos=$(cd fuzz && ls fuzz_*.cpp 2>/dev/null | sed 's/\.cpp$//')
  for f in $objetivos; do
    cmake --build build-fuzz -j"$jobs" --target "$f"
    mkdir -p build-fuzz/corpus-"$f"
    ./build-fuzz/"$f" -max_total_time=20 -timeout=5 -rss_limit_mb=2048 \
      build-fuzz/corpus-"$f" fuzz/semillas/"$f" 2>&1 | tail -n 3
  done
fi
echo "== all tests passed"
