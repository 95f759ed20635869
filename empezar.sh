#!/usr/bin/env bash
# Builds the commands (Release, in build/; no test library needed) and starts
# the program on a copy of the sample catalogue in trabajo/.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/paquetes.sh
asegurar_paquetes cmake g++ make liberfa-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DEFEMERIDES_TESTS=OFF -DEFEMERIDES_BENCH=OFF \
  >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
mkdir -p trabajo
cp -n ejemplo/* trabajo/ 2>/dev/null || true
cd trabajo
exec ../build/efemerides
