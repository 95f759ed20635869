#!/usr/bin/env bash
# Times graficar on the log of the full-list run: every comet of the MPC list
# that the orbit solver can place over 2027, 365 daily dates from January
# 1.0, whole sky, magnitude limit 99 (about 342,505 table lines, 21 MB).
# Prints the processor time of the run that writes the log, the log's size,
# then for the page, the CSV and the finder charts alone the processor time,
# the peak memory and the output's size (medians of three runs), the page's
# time over the run's (processor and wall-clock time) and the page's size
# compressed.
#
#   bench/medir_graficar.sh [CometEls.txt]     (build folder: $BUILD or build-bench)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lista=$(realpath "${1:-$raiz/datos/CometEls.txt}")
build=${BUILD:-$raiz/build-bench}

cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target efemerides importar_mpc medir_proceso graficar >/dev/null

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta"
"$build/importar_mpc" --calculable 2027-01-01:2028-01-01 "$lista" >/dev/null 2>&1
cometas=$(grep -c '' nombre.txt)
# The command's processor time (user and system; the machine is shared, and
# a wait for it is not the work's cost), peak memory and wall-clock time,
# "seconds KB seconds", into medida.txt. Without /usr/bin/time, the
# wall-clock time stands for the processor time too.
cronometrar() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%U %S %M %e' -o medida.txt "$@"
    awk '{ printf "%.2f %d %.2f\n", $1 + $2, $3, $4 }' medida.txt >medida_cpu.txt
    mv medida_cpu.txt medida.txt
  else
    "$build/medir_proceso" "$@" 2>medida.txt
    awk '{ printf "%.2f %d %.2f\n", $1, $2, $1 }' medida.txt >medida_cpu.txt
    mv medida_cpu.txt medida.txt
  fi
}

respuestas=$(printf '4\n\n99\n%s\n365\n1\n1\n2027\n1\n1\n' "$cometas")
for i in 1 2 3; do
  rm -f EFC2000.DAT
  cronometrar "$build/efemerides" <<<"$respuestas" >/dev/null
  cat medida.txt
done | sort -n | sed -n 2p | cut -d' ' -f1 >corrida_mediana.txt
echo "run: $(cat corrida_mediana.txt) s"
echo "log: $cometas comets, $(grep -c '^[0-9]\{4\}\.[0-9]\{4\} ' EFC2000.DAT) table lines, $(stat -c %s EFC2000.DAT) bytes"

medir() {  # what, the output, then the command; prints the median time and memory
  local que=$1 salida=$2
  shift 2
  for i in 1 2 3; do
    cronometrar "$@" >/dev/null
    cat medida.txt
  done | sort -n | sed -n 2p >mediana.txt
  awk -v q="$que" -v b="$(du -sb "$salida" | cut -f1)" \
    '{ printf "%s: %.2f s, peak memory %d KB, %d bytes\n", q, $1, $2, b }' mediana.txt
}
medir "page" pagina.html "$build/graficar" --salida pagina.html
medir "CSV" datos.csv "$build/graficar" --csv datos.csv
medir "page and CSV" pagina.html "$build/graficar" --salida pagina.html --csv datos.csv
rm -rf cartas
medir "finder charts" cartas "$build/graficar" --cartas cartas
echo "finder charts: $(ls cartas | wc -l) files"
# The page's time over the run's, run and page one after the other five
# times so that both see the same load; the median of the five ratios.
mkdir -p otra && cp ./*.txt otra/ && rm -f otra/EFC2000.DAT
# Both on their worker threads (the machine's cores, or EFEMERIDES_HILOS):
# the processor time's ratio and the wall-clock time's.
for i in 1 2 3 4 5; do
  (cd otra && rm -f EFC2000.DAT && cronometrar "$build/efemerides" <<<"$respuestas" >/dev/null)
  cronometrar "$build/graficar" --salida pagina.html >/dev/null
  paste -d' ' otra/medida.txt medida.txt
done >pares.txt
awk '{ print $4 / $1 }' pares.txt | sort -n | sed -n 3p |
  awk '{ printf "page / run, processor time (median of five pairs): %.2f\n", $1 }'
if [ -x /usr/bin/time ]; then
  awk '{ print $6 / $3 }' pares.txt | sort -n | sed -n 3p |
    awk '{ printf "page / run, wall-clock time (median of five pairs): %.2f\n", $1 }'
  awk '{ print $3 }' pares.txt | sort -n | sed -n 3p | awk '{ printf "run, wall-clock: %.2f s\n", $1 }'
  awk '{ print $6 }' pares.txt | sort -n | sed -n 3p | awk '{ printf "page, wall-clock: %.2f s\n", $1 }'
fi
gzip -c pagina.html | wc -c | awk '{ printf "page, gzip -c: %d bytes\n", $1 }'
