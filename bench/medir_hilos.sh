#!/usr/bin/env bash
# Times the whole program on the comets of the MPC list that the orbit
# solver can place over 2027, ten times over (10,030 comets of the list of
# 2026 January 3), 365 daily dates from 2027 January 1.0, whole sky,
# magnitude limit 99, the screen to /dev/null: once on one core with one
# thread (EFEMERIDES_HILOS=1), then on HILOS cores with as many worker
# threads. It prints the wall times, their ratio and the peak memory of each,
# and checks that the two runs wrote the same log and the same screen.
# Then the shapes of run that the threads must pay for, on the default
# threads (EFEMERIDES_HILOS not set, every core) against one thread: 10,030
# comets x 1, 2 and 36 dates, and the first 1003 x 360 (the same places as
# 10,030 x 36 from a catalogue a tenth the size), wall time.
#
#   bench/medir_hilos.sh [CometEls.txt]
#     BUILD (build-bench), HILOS (8), VECES (3: each time is the fastest of
#     that many runs)
# Wall time is the measure here: the point of the threads is the time a user
# waits. The machine may be shared: the cores are taken from the top
# (the last HILOS cores), and the fastest of VECES runs is kept.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lista=$(realpath "${1:-$raiz/datos/CometEls.txt}")
build=${BUILD:-$raiz/build-bench}
hilos=${HILOS:-8}
veces=${VECES:-3}
nucleos=$(nproc)
[ "$hilos" -le "$nucleos" ] || { echo "only $nucleos cores for HILOS=$hilos"; exit 2; }
ultimo=$((nucleos - 1))
un_nucleo="$ultimo"
varios="$((nucleos - hilos))-$ultimo"

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $nucleos cores; one core: $un_nucleo, $hilos cores: $varios"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target efemerides importar_mpc medir_proceso >/dev/null

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
campos=(nombre.txt peri.txt nodo.txt inclina.txt campo_e.txt campo_q.txt magnitud.txt
  año.txt mes.txt dia.txt)
mkdir "$carpeta/a" "$carpeta/b"
(cd "$carpeta/a" && "$build/importar_mpc" --calculable 2027-01-01:2028-01-01 "$lista" \
  >filtrado.txt 2>&1)
cometas=$(($(grep -c '' "$carpeta/a/nombre.txt") * 10))
for f in "${campos[@]}"; do
  for k in 1 2 3 4 5 6 7 8 9 10; do cat "$carpeta/a/$f" >>"$carpeta/b/$f"; done
done
printf '4\n\n99\n%s\n365\n1\n1\n2027\n1\n1\n' "$cometas" >"$carpeta/b/entrada.txt"

# One run with $1 threads on cores $2, leaving its log and screen as
# EFC2000.$1 and pantalla.$1: "wall_seconds peak_KB".
una_corrida() {
  (cd "$carpeta/b" && rm -f EFC2000.DAT &&
    EFEMERIDES_HILOS=$1 taskset -c "$2" /usr/bin/time -f '%e %M' -o medida.txt \
      "$build/efemerides" <entrada.txt >"pantalla.$1" &&
    mv EFC2000.DAT "EFC2000.$1" && cat medida.txt)
}

# The fastest wall time and the largest peak of $veces runs.
corrida() {
  for ((k = 0; k < veces; k++)); do una_corrida "$@"; done |
    sort -n | awk '{ t[NR] = $1; if ($2 > m) m = $2 } END { print t[1], m }'
}

read -r t_1 m_1 < <(corrida 1 "$un_nucleo")
read -r t_n m_n < <(corrida "$hilos" "$varios")
iguales=si
for f in EFC2000 pantalla; do
  if cmp -s "$carpeta/b/$f.1" "$carpeta/b/$f.$hilos"; then
    echo "$f: the same $(wc -c <"$carpeta/b/$f.1") bytes with 1 and $hilos threads"
  else
    echo "$f: DIFFERS between 1 and $hilos threads"; iguales=no
  fi
done
awk -v c="$cometas" -v h="$hilos" -v t1="$t_1" -v tn="$t_n" -v m1="$m_1" -v mn="$m_n" 'BEGIN {
  printf "%d comets x 365 dates, 1 thread on 1 core:    %6.2f s wall, peak %d KB\n", c, t1, m1
  printf "%d comets x 365 dates, %d threads on %d cores: %6.2f s wall, peak %d KB\n", c, h, h, tn, mn
  printf "speed-up: %.2f (target at least 6 on 8 cores)\n", t1 / tn
}'

# One run of $2 comets x $3 dates with EFEMERIDES_HILOS=$1 ("" for not set),
# every core: wall seconds (to the millisecond).
una_forma() {
  (cd "$carpeta/b" && rm -f EFC2000.DAT &&
    printf '4\n\n99\n%s\n%s\n1\n1\n2027\n1\n1\n' "$2" "$3" >forma.txt &&
    if [ -n "$1" ]; then export EFEMERIDES_HILOS=$1; else unset EFEMERIDES_HILOS; fi &&
    "$build/medir_proceso" "$build/efemerides" <forma.txt 2>&1 >/dev/null | tail -n 1 |
      cut -d' ' -f1)
}
forma() {
  for ((k = 0; k < veces; k++)); do una_forma "$@"; done | sort -g | head -n 1
}
echo "== shapes, default threads ($(nproc) cores) against one thread, fastest of $veces, load: $(cut -d' ' -f1-3 /proc/loadavg)"
for f in "$cometas 1" "$cometas 2" "$cometas 36" "$((cometas / 10)) 360"; do
  read -r c d <<<"$f"
  t1=$(forma 1 "$c" "$d")
  tn=$(forma "" "$c" "$d")
  eval "t_${c}_${d}=$tn"
  awk -v c="$c" -v d="$d" -v a="$t1" -v b="$tn" 'BEGIN {
    printf "%6d comets x %3d dates: one thread %.3f s, default threads %.3f s (%.2f times)\n", c, d, a, b, a / b }'
done
awk -v a="$(eval echo "\$t_${cometas}_36")" -v b="$(eval echo "\$t_$((cometas / 10))_360")" 'BEGIN {
  printf "10 times the comets for a tenth of the dates, cost per place: %.2f times (target at most 1.25)\n", a / b }'
[ "$iguales" = si ] || exit 1
