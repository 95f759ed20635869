#!/usr/bin/env bash
# Times, side by side and on one core, the same places computed four ways:
#
#   1. the whole program on every comet of the MPC list that the orbit solver
#      can place over 2027 (1003 of the list of 2026 January 3), 365 daily
#      dates from 2027 January 1.0, whole sky, magnitude limit 99, answers
#      through standard input, the screen to /dev/null;
#   2. the whole program on the same comets ten times over (10,030), 36
#      dates: about the same number of places from a catalogue ten times
#      larger;
#   3. the computation alone of the same places (bench_corrida: no field
#      files read, no lines written), for 1 and 2;
#   4. PyEphem (Debian's python3-ephem, installed here if missing) on the
#      comets and dates of 1, looping over the dates outside (every comet at
#      one date, then the next date: PyEphem's fastest order, as it keeps the
#      last date's Earth and Sun) and, for comparison, over the comets
#      outside. The run's ratio is taken against the dates-outer loop.
#
# It prints the places per second of each and their ratios, the peak memory
# of runs of 36 and 3650 dates (flat in the number of dates) and per comet
# held, and checks byte for byte that this build writes the same log and the
# same screen as the build of REFERENCIA (by default the commit before the
# run's field files were read once) on the run of 1 and on a sector run.
#
#   bench/medir_corrida.sh [CometEls.txt]
#     BUILD (build-bench), REFERENCIA (a git revision), NUCLEO (the core),
#     VECES (3: each time is the fastest of that many runs)
# Every time is processor time, user and system, of the one core: the
# machine is shared, and a wait for it is not the work's cost.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lista=$(realpath "${1:-$raiz/datos/CometEls.txt}")
build=${BUILD:-$raiz/build-bench}
referencia=${REFERENCIA:-7e9db03}
nucleo=${NUCLEO:-$(($(nproc) - 1))}
veces=${VECES:-3}
un_nucleo=(taskset -c "$nucleo")

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, timed on core $nucleo; $(uname -m)"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DEFEMERIDES_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target efemerides importar_mpc bench_corrida >/dev/null

if ! /usr/bin/python3 -c 'import ephem' 2>/dev/null; then
  echo "== installing python3-ephem (a benchmark dependency only)"
  apt-get install -y python3-ephem >/dev/null 2>&1 ||
    { apt-get update >/dev/null && apt-get install -y python3-ephem >/dev/null; }
fi

carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
campos=(nombre.txt peri.txt nodo.txt inclina.txt campo_e.txt campo_q.txt magnitud.txt
  año.txt mes.txt dia.txt)

# The field files of the comets a run can compute at every date of 2027 and
# at the one more date it computes and drops (2028 January 1); the same ten
# times over; and the first 100 of them.
mkdir "$carpeta/a" "$carpeta/b" "$carpeta/c"
(cd "$carpeta/a" && "$build/importar_mpc" --calculable 2027-01-01:2028-01-01 "$lista" \
  >filtrado.txt 2>&1)
cometas=$(grep -c '' "$carpeta/a/nombre.txt")
for f in "${campos[@]}"; do
  for k in 1 2 3 4 5 6 7 8 9 10; do cat "$carpeta/a/$f" >>"$carpeta/b/$f"; done
  head -n 100 "$carpeta/a/$f" >"$carpeta/c/$f"
done

# Menu 4, a key, limit 99, the comets, the dates a day apart, whole sky,
# start 2027 1 1.
entrada() { printf '4\n\n99\n%s\n%s\n1\n1\n2027\n1\n1\n' "$1" "$2"; }

# One timed run in folder $1 of $2 comets and $3 dates: "seconds peak_KB",
# the seconds of processor time (user and system) the run used.
una_corrida() {
  (cd "$1" && rm -f EFC2000.DAT && entrada "$2" "$3" >entrada.txt &&
    "${un_nucleo[@]}" /usr/bin/time -f '%U %S %M' -o medida.txt "$build/efemerides" \
      <entrada.txt >/dev/null && awk '{ print $1 + $2, $3 }' medida.txt)
}

# The fastest time and the largest peak of $veces runs.
corrida() {
  for ((k = 0; k < veces; k++)); do una_corrida "$@"; done |
    sort -n | awk '{ t[NR] = $1; if ($2 > m) m = $2 } END { print t[1], m }'
}

# The computation alone in folder $1 for $2 dates: the fastest of $veces
# runs, seconds.
calculo() {
  for ((k = 0; k < veces; k++)); do
    (cd "$1" && FECHAS=$2 "${un_nucleo[@]}" "$build/bench_corrida" --benchmark_format=csv \
      2>/dev/null | tail -n 1 | awk -F, '{ print $4 / 1000 }')
  done | sort -g | head -n 1
}

# PyEphem on the comets of folder $1 for $2 dates, the loop $3 outside
# (fechas or cometas): "places seconds", the fastest of $veces runs.
pyephem() {
  for ((k = 0; k < veces; k++)); do
    (cd "$1" && "${un_nucleo[@]}" /usr/bin/python3 "$raiz/bench/pyephem_corrida.py" "$2" "$3")
  done | sort -g -k2 | head -n 1
}

echo "== byte for byte against $referencia"
build_ref="$build-referencia"
fuente_ref="$build_ref/fuente"  # kept beside its build, extracted again for another revision
revision=$(git -C "$raiz" rev-parse "$referencia^{commit}")
if [ "$(cat "$build_ref/revision" 2>/dev/null)" != "$revision" ]; then
  rm -rf "$build_ref"
  mkdir -p "$fuente_ref"
  git -C "$raiz" archive "$revision" | tar -x -C "$fuente_ref"
  echo "$revision" >"$build_ref/revision"
fi
cmake -S "$fuente_ref" -B "$build_ref" -DCMAKE_BUILD_TYPE=Release -DEFEMERIDES_BENCH=OFF >/dev/null
cmake --build "$build_ref" -j"$(nproc)" --target efemerides >/dev/null
sector() { printf '4\n\n12\n%s\n40\n-7.3\n2\n18.3\n3.1\n40.3\n-20.45\n2026\n12\n23.7\n' "$1"; }
iguales=si
for lado in ref nuevo; do
  programa=$build/efemerides
  [ $lado = ref ] && programa=$build_ref/efemerides
  mkdir "$carpeta/$lado"
  for f in "${campos[@]}"; do cp "$carpeta/a/$f" "$carpeta/$lado/"; done
  (cd "$carpeta/$lado" && entrada "$cometas" 365 | "$programa" >pantalla.txt &&
    sector "$cometas" | "$programa" >>pantalla.txt)
done
for f in EFC2000.DAT pantalla.txt; do
  if cmp -s "$carpeta/ref/$f" "$carpeta/nuevo/$f"; then
    echo "$f: the same $(wc -c <"$carpeta/nuevo/$f") bytes, md5 $(md5sum <"$carpeta/nuevo/$f" | cut -c1-32)"
  else
    echo "$f: DIFFERS"; iguales=no
  fi
done

echo "== timing (the fastest of $veces runs of each)"
lugares_a=$((cometas * 365))
lugares_b=$((cometas * 10 * 36))
read -r t_a m_a < <(corrida "$carpeta/a" "$cometas" 365)
read -r t_b m_b < <(corrida "$carpeta/b" $((cometas * 10)) 36)
c_a=$(calculo "$carpeta/a" 365)
c_b=$(calculo "$carpeta/b" 36)
read -r n_py t_py < <(pyephem "$carpeta/a" 365 fechas)
read -r _ t_pc < <(pyephem "$carpeta/a" 365 cometas)
read -r _ m_36 < <(una_corrida "$carpeta/c" 100 36)
read -r _ m_3650 < <(una_corrida "$carpeta/c" 100 3650)

awk -v ca="$cometas" -v la="$lugares_a" -v lb="$lugares_b" -v ta="$t_a" -v tb="$t_b" \
  -v ma="$m_a" -v mb="$m_b" -v ka="$c_a" -v kb="$c_b" -v np="$n_py" -v tp="$t_py" -v tc="$t_pc" \
  -v m36="$m_36" -v m3650="$m_3650" 'BEGIN {
  f = "%-44s %9d %8.2f %10.0f\n"
  printf "%-44s %9s %8s %10s\n", "", "places", "s", "places/s"
  printf f, "whole run, " ca " comets x 365 dates", la, ta, la / ta
  printf f, "whole run, " ca * 10 " comets x 36 dates", lb, tb, lb / tb
  printf f, "computation only, " ca " x 365", la, ka, la / ka
  printf f, "computation only, " ca * 10 " x 36", lb, kb, lb / kb
  printf f, "PyEphem, " ca " x 365, dates outer", np, tp, np / tp
  printf f, "PyEphem, " ca " x 365, comets outer", np, tc, np / tc
  printf "\n"
  printf "10,030 x 36 time / 1,003 x 365 time:          %.2f (target at most 1.25)\n", tb / ta
  printf "whole run / PyEphem dates outer, places/s:    %.2f (target at least 4)\n", (la / ta) / (np / tp)
  printf "whole run / PyEphem comets outer, places/s:   %.2f\n", (la / ta) / (np / tc)
  printf "PyEphem comets outer / dates outer, time:     %.2f\n", tc / tp
  printf "whole run / computation only, time, 1,003:    %.2f (target at most 1.15)\n", ta / ka
  printf "whole run / computation only, time, 10,030:   %.2f\n", tb / kb
  printf "peak memory, 100 comets x 36 / x 3650 dates:  %d KB / %d KB\n", m36, m3650
  printf "peak memory, %d / %d comets:               %d KB / %d KB: %.0f bytes per comet held\n",
         ca, ca * 10, ma, mb, (mb - ma) * 1024 / (ca * 9)
}'
[ "$iguales" = si ] || { echo "the log or the screen differs from $referencia"; exit 1; }
