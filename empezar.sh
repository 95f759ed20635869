#!/usr/bin/env bash
# Builds the commands (Release, in build/, as scripts/compilacion.sh
# configures it whatever build/ held before; no test library needed) and
# starts the program on a copy of the sample catalogue in trabajo/.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/paquetes.sh
. scripts/compilacion.sh
asegurar_paquetes cmake g++ make liberfa-dev libcurl4-openssl-dev libboost-dev
configurar_como_usuario build >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
# The sample's catalogue files (not its script), each only where trabajo/
# has none yet: a catalogue changed there is kept.
mkdir -p trabajo
for f in ejemplo/*.txt; do
  [ -e "trabajo/${f#ejemplo/}" ] || cp "$f" trabajo/
done
cd trabajo
printf '%s\n' \
  'Primera corrida con el ejemplo: responda 4, pulse una tecla, y luego' \
  '15 (magnitud límite), 14 (cometas), 12 (fechas), 30 (días entre fechas),' \
  '1 (todo el cielo) y 2027, 1, 1 (fecha inicial).' \
  'Después, en trabajo/:' \
  '  ../build/graficar                         (la corrida en efemerides.html)' \
  '  ../build/visibilidad --lugar 40.4,-3.7,650 --desde 2027-01-15' \
  '  mkdir ../mis_cometas && cd ../mis_cometas &&' \
  '    ../build/importar_mpc --h-max 10 --calculable 2027-01-01:2027-12-31' \
  '                            (un catálogo propio desde la lista del MPC)' \
  'Ayuda: ../build/ORDEN --help, man -l ../build/man/ORDEN.1, README.md.' '' >&2
exec ../build/efemerides
