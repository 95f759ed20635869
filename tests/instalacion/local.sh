#!/usr/bin/env bash
# An install into ~/.local (a home of its own) beside importar_mpc's
# downloads: over the shipped list that an earlier version's install left
# where downloads were kept, `cmake --install BUILD --prefix ~/.local`
# writes nothing where downloads live; `importar_mpc --descargar` against a
# server on 127.0.0.1 (tests/mpc/descarga/servidor_lista.py) stores the
# served list, asked without If-Modified-Since; a second install leaves the
# download alone; `cmake --build BUILD --target uninstall` removes every
# installed file and the folders the install created, and keeps the
# download.
#
#   tests/instalacion/local.sh BUILD
. "$(dirname "$0")/comun.sh" "$1"
L=$HOME/.local
E=$L/share/efemerides
descarga=$E/descargas/CometEls.txt
propia=$fuentes/datos/CometEls.txt

mkdir -p "$E"
cp "$propia" "$E/CometEls.txt"  # as the earlier install did: its time is now
cmake --install "$build" --prefix "$L" >/dev/null
[ ! -e "$E/descargas" ] || fallo "the install wrote into $E/descargas"
cmp -s "$E/datos/CometEls.txt" "$propia" || fallo "share/efemerides/datos/CometEls.txt"

# The served list: three comets, older than the earlier install's copy, so
# that a request If-Modified-Since that copy's time would be answered 304.
head -n 3 "$propia" >"$p/servida.txt"
coproc servidor { exec python3 "$fuentes/tests/mpc/descarga/servidor_lista.py" "$p/servida.txt"; }
trap 'kill "$servidor_PID" 2>/dev/null; restaurar' EXIT
read -r -t 10 puerto <&"${servidor[0]}" || fallo "the list server did not start"
url=http://127.0.0.1:$puerto/buena

mkdir "$p/cometas"
importar() { (cd "$p/cometas" && "$L/bin/importar_mpc" "$@" >"$p/resumen" 2>"$p/errores"); }
importar --descargar --url "$url" || fallo "importar_mpc --descargar: exit $?: $(cat "$p/errores")"
cmp -s "$descarga" "$p/servida.txt" || fallo "the served list is not in $descarga: $(cat "$p/errores")"
[ "$(grep -c '' "$p/cometas/nombre.txt")" = 3 ] || fallo "the download's 3 comets were not imported"
cmp -s "$E/CometEls.txt" "$propia" || fallo "the earlier install's list was moved or changed"
hora=$(stat -c %Y "$descarga")

cmake --install "$build" --prefix "$L" >/dev/null
cmp -s "$descarga" "$p/servida.txt" && [ "$(stat -c %Y "$descarga")" = "$hora" ] ||
  fallo "a second install changed the download"
importar --h-max 99 || fallo "importar_mpc: exit $?"
grep -qF "se lee la lista guardada '$descarga'" "$p/errores" || fallo "$(cat "$p/errores")"
importar --descargar --url "$url" || fallo "importar_mpc --descargar again: exit $?"
grep -qF "no ha cambiado (304 Not Modified)" "$p/errores" || fallo "no 304 from the download's time: $(cat "$p/errores")"

# The uninstall: every installed file and the folders the install made go;
# what was there before and the download stay.
instalados=$(sed -n 's/^archivo //p' "$build/install_efemerides.txt")
[ -n "$instalados" ] || fallo "no record of the install"
cmake --build "$build" --target uninstall >/dev/null
while IFS= read -r f; do
  [ ! -e "$f" ] || fallo "the uninstall left $f"
done <<<"$instalados"
quedan=$(cd "$HOME" && find . | sort | tr '\n' ' ')
esperados=". ./.local ./.local/share ./.local/share/efemerides ./.local/share/efemerides/CometEls.txt ./.local/share/efemerides/descargas ./.local/share/efemerides/descargas/CometEls.txt "
[ "$quedan" = "$esperados" ] || fallo "after the uninstall: $quedan"
cmp -s "$descarga" "$p/servida.txt" || fallo "the uninstall changed the download"
echo "~/.local: the download stored and kept by a second install and the uninstall; $(grep -c '' <<<"$instalados") files uninstalled"
