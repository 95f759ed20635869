#!/usr/bin/env bash
# Builds the program and starts it on a copy of the sample catalogue.
set -euo pipefail
cd "$(dirname "$0")"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DEFEMERIDES_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target efemerides importar_mpc >/dev/null
mkdir -p trabajo
cp -n ejemplo/* trabajo/ 2>/dev/null || true
cd trabajo
exec ../build/efemerides
