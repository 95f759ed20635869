#!/usr/bin/env bash
# The Debian package check of empezar.sh and probar.sh for a user who is not
# root (run by root, the scripts run here as the user nobody): a missing
# package gives the one apt-get install line on stderr, status 1, and nothing
# built; with every package installed the check says nothing.
#
#   tests/instalacion/paquetes.sh
set -euo pipefail
fuentes=$(cd "$(dirname "$0")/../.." && pwd)
fallo() { echo "FALLO: $*" >&2; exit 1; }
command -v dpkg-query >/dev/null || { echo "no dpkg-query: nothing to check"; exit 0; }
usuario=()
if [ "$(id -u)" = 0 ]; then
  usuario=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # The clone may lie under a folder that nobody cannot enter (a private
  # temporary folder): the check runs on copies of the scripts in a folder
  # of its own, which is all it reads before it stops.
  copia=$(mktemp -d /tmp/efem_paquetes_XXXXXX)
  trap 'rm -rf "$copia"' EXIT
  chmod 755 "$copia"
  mkdir "$copia/scripts"
  cp "$fuentes/empezar.sh" "$fuentes/probar.sh" "$copia/"
  cp "$fuentes/scripts/paquetes.sh" "$fuentes/scripts/compilacion.sh" "$copia/scripts/"
  chmod -R a+rX "$copia"
  fuentes=$copia
fi
falta=paquete-que-no-existe-efemerides

for guion in empezar.sh probar.sh; do
  estado=0
  errores=$("${usuario[@]}" env EFEMERIDES_PAQUETES="cmake $falta" \
    "$fuentes/$guion" </dev/null 2>&1 >/dev/null) || estado=$?
  [ "$estado" = 1 ] || fallo "$guion with $falta missing: exit $estado"
  [ "$(printf '%s\n' "$errores" | tail -n 1)" = "  apt-get install $falta" ] ||
    fallo "$guion: $errores"
  [ "$(printf '%s\n' "$errores" | wc -l)" = 2 ] || fallo "$guion: $errores"
done

salida=$("${usuario[@]}" env EFEMERIDES_PAQUETES="cmake" \
  bash -c '. "$1"; asegurar_paquetes; echo seguido' prueba "$fuentes/scripts/paquetes.sh" 2>&1)
[ "$salida" = seguido ] || fallo "with every package installed: $salida"
echo "package check: the apt-get line and status 1 as $(${usuario[@]} id -un)"
