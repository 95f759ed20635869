#!/usr/bin/env bash
# Times a whole ephemeris run: every comet of the MPC list that the orbit
# solver can place over 2027 (365 daily dates from January 1.0 each, whole
# sky, magnitude limit 99), answers through standard input, the screen to
# /dev/null. Prints the time, the peak memory and the dates per second, then
# the same dates computed without reading or writing files (bench_corrida).
#
#   bench/medir_corrida.sh [CometEls.txt]     (build folder: $BUILD or build-bench)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lista=$(realpath "${1:-$raiz/datos/CometEls.txt}")
build=${BUILD:-$raiz/build-bench}
fechas=365

cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target efemerides importar_mpc medir_proceso bench_corrida \
  >/dev/null

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta"

# The field files of the comets a run can compute at every date of 2027 and
# at the one more date it computes and drops (2028 January 1).
"$build/importar_mpc" --calculable 2027-01-01:2028-01-01 "$lista" >filtrado.txt 2>&1
cometas=$(grep -c '' nombre.txt)
echo "comets: $cometas kept of the list"

# Menu 4, a key, limit 99, the comets, 365 dates a day apart, whole sky,
# start 2027 1 1.
printf '4\n\n99\n%s\n%s\n1\n1\n2027\n1\n1\n' "$cometas" "$fechas" >entrada.txt
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f '%e %M' -o medida.txt "$build/efemerides" <entrada.txt >/dev/null
else
  "$build/medir_proceso" "$build/efemerides" <entrada.txt >/dev/null 2>medida.txt
fi
read -r segundos memoria <medida.txt
total=$((cometas * fechas))
listadas=$(grep -c '^[0-9]\{4\}\.[0-9]\{4\} ' EFC2000.DAT || true)
awk -v s="$segundos" -v m="$memoria" -v n="$total" -v l="$listadas" 'BEGIN {
  printf "whole run: %.2f s, peak memory %d KB, %d dates (%d listed), %.0f dates per second\n",
         s, m, n, l, n / s }'

"$build/bench_corrida" --benchmark_counters_tabular=true 2>/dev/null | tail -n 1 |
  awk -v s="$segundos" '{ for (i = 1; i <= NF; i++) if ($i == "ms") { t = $(i - 1) / 1000; break }
    printf "computation only: %.2f s; whole run / computation = %.2f\n", t, s / t }'
