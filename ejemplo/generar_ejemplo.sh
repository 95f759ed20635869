#!/usr/bin/env bash
# Rebuilds the sample catalogue in this folder (the ten field files and
# tp.txt) from the MPC one-line comet list: the comets named in cometas.txt,
# each kept only if a run can compute it at every day of 2027, with the MPC's
# absolute magnitude H in magnitud.txt. The files are written by the
# program's own file layer (numbers as numero_a_texto gives them, CR LF).
#
#   ejemplo/generar_ejemplo.sh [CometEls.txt]     (build folder: $BUILD or build)
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
lista=$(realpath "${1:-/work/shared/data/CometEls.txt}")
build=${BUILD:-$aqui/../build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$aqui/.." -B "$build" >/dev/null
cmake --build "$build" -j4 --target filtrar_calculables >/dev/null
cd "$aqui"
"$build/filtrar_calculables" "$lista" 2027 1 1 365 1 cometas.txt
