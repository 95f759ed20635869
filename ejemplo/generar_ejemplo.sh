#!/usr/bin/env bash
# Rebuilds the sample catalogue in this folder (the ten field files and
# tp.txt) from the MPC one-line comet list with importar_mpc: the comets of
# absolute magnitude H 9 or brighter whose perihelion falls from 2026 October
# 1 to 2027 December 31, each kept only if the run can compute it at every day
# of 2027. With the list of 2026 January 3 that is 14 comets; a run over 2027
# (365 dates a day apart from 2027 January 1, magnitude limit 20) lists every
# one of them.
#
#   ejemplo/generar_ejemplo.sh [CometEls.txt]     (build folder: $BUILD or build)
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
lista=$(realpath "${1:-$aqui/../datos/CometEls.txt}")
build=${BUILD:-$aqui/../build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$aqui/.." -B "$build" >/dev/null
cmake --build "$build" -j4 --target importar_mpc >/dev/null
cd "$aqui"
"$build/importar_mpc" --h-max 9 --perihelio-desde 2026-10-01 --perihelio-hasta 2027-12-31 \
  --calculable 2027-01-01:2027-12-31 "$lista"
