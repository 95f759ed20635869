#!/usr/bin/env bash
# Peak memory of `visibilidad` over 365 nights from 2027 January 6 at 40.4 N,
# 3.7 W (CSV to /dev/null, every comet: --limite-magnitud 99) for catalogues
# of N comets, the MPC list's lines repeated until there are N, imported with
# their orbits carried to 2027 January 5 (importar_mpc --osculacion, which
# writes epoca.txt): once with the orbits carried from there under the
# planets to each night, once with two-body places (--dos-cuerpos).
#
#   bench/medir_memoria_visibilidad.sh [N ...]   (default 64 4000; build folder: $BUILD or build-bench)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD:-$raiz/build-bench}")
[ $# -gt 0 ] || set -- 64 4000

cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target visibilidad importar_mpc medir_proceso >/dev/null

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
for n in "$@"; do
  mkdir -p "$carpeta/$n"
  cd "$carpeta/$n"
  awk -v n="$n" '{ l[NR] = $0 } END { for (k = 0; k < n; k++) print l[k % NR + 1] }' \
    "$raiz/datos/CometEls.txt" >lista.txt
  "$build/importar_mpc" --osculacion 2027-01-05 lista.txt >/dev/null 2>&1
  for modo in planetas dos-cuerpos; do
    argumentos=(--lugar 40.4N,3.7W --desde 2027-01-06 --noches 365 --limite-magnitud 99 --csv)
    [ "$modo" = dos-cuerpos ] && argumentos+=(--dos-cuerpos)
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -f '%e %M' -o medida.txt "$build/visibilidad" "${argumentos[@]}" \
        >/dev/null 2>&1
    else
      "$build/medir_proceso" "$build/visibilidad" "${argumentos[@]}" >/dev/null 2>medida.txt
    fi
    read -r segundos memoria < <(tail -n 1 medida.txt)
    echo "$n comets x 365 nights ($modo): ${segundos} s, peak memory ${memoria} KB"
  done
done
