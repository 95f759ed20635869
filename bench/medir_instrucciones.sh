#!/usr/bin/env bash
# Counts, with valgrind's callgrind (the machine has no hardware counters),
# the instructions of:
#
#   1. the whole run on one thread: every comet of the MPC list that the
#      orbit solver can place over 2027 (1003 of the list of 2026 January 3),
#      365 daily dates from 2027 January 1.0, whole sky, magnitude limit 99,
#      the screen to /dev/null; and the same per place (comets x (dates + 1):
#      the run computes one more date and drops it);
#   2. the run's first place alone and the table lines, split out of 1 by
#      callgrind's inclusive counts of lugar_geocentrico and
#      texto_linea_tabla, per place and per line;
#   3. importar_mpc on the list, plain (its warning of comets not computable
#      within a year included) and with --osculacion to the list's epoch
#      plus 17 days.
#
# Instruction counts do not move with the machine's load, as times do.
#
#   bench/medir_instrucciones.sh [CometEls.txt]
#     BUILD (build-bench)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lista=$(realpath "${1:-$raiz/datos/CometEls.txt}")
build=${BUILD:-$raiz/build-bench}
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)"; exit 1; }

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(uname -m), valgrind $(valgrind --version)"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target efemerides importar_mpc >/dev/null

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta"
"$build/importar_mpc" --calculable 2027-01-01:2028-01-01 "$lista" >/dev/null 2>&1
cometas=$(grep -c '' nombre.txt)

# The instructions callgrind counted in its output file $1.
total() { awk '/^summary:/ { print $2 }' "$1"; }
# The inclusive instructions of the functions whose names match $2 in $1.
inclusivas() {
  callgrind_annotate --inclusive=yes "$1" 2>/dev/null |
    awk -v f="$2" '$0 ~ f { gsub(",", "", $1); if ($1 + 0 > m) m = $1 + 0 } END { print m + 0 }'
}

printf '4\n\n99\n%s\n365\n1\n1\n2027\n1\n1\n' "$cometas" >entrada.txt
EFEMERIDES_HILOS=1 valgrind --tool=callgrind --callgrind-out-file=corrida.cg \
  "$build/efemerides" <entrada.txt >/dev/null 2>/dev/null
lineas=$(grep -c '^[0-9]\{4\}\.[0-9]\{4\} ' EFC2000.DAT)
corrida=$(total corrida.cg)
lugar=$(inclusivas corrida.cg 'astro::lugar_geocentrico\(')
linea=$(inclusivas corrida.cg 'catalogo::texto_linea_tabla\(')

mkdir simple oscula
(cd simple && valgrind --tool=callgrind --callgrind-out-file=../simple.cg \
  "$build/importar_mpc" "$lista" >/dev/null 2>&1)
epoca=$(awk 'length($0) > 90 { print substr($0, 82, 8); exit }' "$lista")
fecha=$(date -u -d "${epoca:0:4}-${epoca:4:2}-${epoca:6:2} + 17 days" +%Y-%m-%d)
(cd oscula && valgrind --tool=callgrind --callgrind-out-file=../oscula.cg \
  "$build/importar_mpc" --osculacion "$fecha" "$lista" >/dev/null 2>&1)

lugares=$((cometas * 366))
awk -v c="$corrida" -v n="$lugares" -v lg="$lugar" -v ln="$linea" -v l="$lineas" \
  -v cm="$cometas" -v s="$(total simple.cg)" -v o="$(total oscula.cg)" -v f="$fecha" 'BEGIN {
  printf "whole run, %d comets x 365 dates, one thread: %.0f instructions\n", cm, c
  printf "  per place (%d places):                   %.0f (target at most 5,000)\n", n, c / n
  printf "  the place (lugar_geocentrico), per place: %.0f\n", lg / n
  printf "  the table line (text and plain mark), per line (%d lines): %.0f\n", l, ln / l
  printf "importar_mpc, plain:                       %.1f M instructions\n", s / 1e6
  printf "importar_mpc --osculacion %s:        %.1f M instructions\n", f, o / 1e6
}'
