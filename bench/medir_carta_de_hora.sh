#!/usr/bin/env bash
# Times visibilidad's drawings of one comet at one hour over the sample
# catalogue: 82P/Gehrels on the night of 2027 January 21 at Madrid, 00:00
# UTC, the finder chart and the horizon view together, and each
# alone. Prints the median of five runs of each (wall clock, to the
# millisecond, by bench/medir_proceso) and its peak memory.
#
#   bench/medir_carta_de_hora.sh        (build folder: $BUILD or build-bench)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$raiz/build-bench}

cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target visibilidad medir_proceso >/dev/null

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta"
cp "$raiz"/ejemplo/*.txt .
base=(--lugar 40.4,-3.7,650 --desde 2027-01-21 --cometa 82P --hora 00:00)
medir() {
  local que=$1
  shift
  for i in 1 2 3 4 5; do
    "$build/medir_proceso" "$build/visibilidad" "${base[@]}" "$@" 2>medida.txt
    tail -n 1 medida.txt
  done | sort -n | sed -n 3p >mediana.txt
  read -r segundos memoria <mediana.txt
  echo "$que: ${segundos} s (median of 5), peak memory ${memoria} KB"
}
medir "chart and horizon" --carta carta.svg --horizonte horizonte.svg
medir "chart" --carta carta.svg
medir "horizon" --horizonte horizonte.svg
