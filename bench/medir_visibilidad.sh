#!/usr/bin/env bash
# Times `visibilidad` on every comet of the MPC list that the orbit solver
# can place through 2027 (1003 of the list of 2026 January 3), 30 nights from
# 2027 March 1 at a mid-latitude site (40.4 N, 3.7 W), CSV to /dev/null.
# Prints the median of three runs, its peak memory and the windows found:
# once with each night's places from the orbits carried under the planets
# from the list's epoch (epoca.txt), once with two-body places
# (--dos-cuerpos).
#
#   bench/medir_visibilidad.sh [CometEls.txt]     (build folder: $BUILD or build-bench)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lista=$(realpath "${1:-$raiz/datos/CometEls.txt}")
build=${BUILD:-$raiz/build-bench}

cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target visibilidad importar_mpc medir_proceso >/dev/null

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta"
"$build/importar_mpc" --calculable 2027-01-01:2027-12-31 "$lista" >filtrado.txt 2>&1
echo "comets: $(grep -c '' nombre.txt)"

for modo in planetas dos-cuerpos; do
argumentos=(--lugar 40.4,-3.7 --desde 2027-03-01 --noches 30 --csv)
[ "$modo" = dos-cuerpos ] && argumentos+=(--dos-cuerpos)
for i in 1 2 3; do
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%e %M' -o medida.txt "$build/visibilidad" "${argumentos[@]}" \
      >salida.csv 2>/dev/null
  else
    "$build/medir_proceso" "$build/visibilidad" "${argumentos[@]}" >salida.csv 2>medida.txt
  fi
  tail -n 1 medida.txt
done | sort -n | sed -n 2p >mediana.txt
read -r segundos memoria <mediana.txt
ventanas=$(($(grep -c '' salida.csv) - 1))
echo "30 nights ($modo): ${segundos} s (median of 3), peak memory ${memoria} KB, ${ventanas} windows"
done
