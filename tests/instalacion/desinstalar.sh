#!/bin/bash
# The uninstall target against a careless or hostile record: an install
# into a prefix whose name holds "[", "]" and "*" with a download and a note
# of the user's beside it (the uninstall once read a folder's name as a
# pattern and removed the prefix recursively, both files with it); a
# planted record naming files and a folder outside its prefix, straight,
# through "..", through a link in the prefix; a record of an earlier version
# without its prefix naming a file outside the build's configured prefix.
# Only the install's own files and its empty folders go.
#
#   tests/instalacion/desinstalar.sh BUILD
. "$(dirname "$0")/comun.sh" "$1"
desinstalar() { cmake --build "$build" --target uninstall >"$p/salida" 2>&1 || fallo "uninstall: $(cat "$p/salida")"; }

# An install into P = .../pfx[1]*, a download and a note of the user's under it.
P="$p/pfx[1]*"
cmake --install "$build" --prefix "$P" >/dev/null
[ "$(head -n 1 "$registro")" = "prefijo $P" ] || fallo "the record does not hold its prefix: $(head -n 1 "$registro")"
instalados=$(sed -n 's/^archivo //p' "$registro")
mkdir -p "$P/share/efemerides/descargas"
echo "lista" >"$P/share/efemerides/descargas/CometEls.txt"
echo "nota" >"$P/share/nota.txt"
desinstalar
while IFS= read -r f; do
  [ ! -e "$f" ] || fallo "the uninstall left $f"
done <<<"$instalados"
quedan=$(cd "$p" && find "pfx[1]*" | sort | tr '\n' ' ')
esperados="pfx[1]* pfx[1]*/share pfx[1]*/share/efemerides pfx[1]*/share/efemerides/descargas pfx[1]*/share/efemerides/descargas/CometEls.txt pfx[1]*/share/nota.txt "
[ "$quedan" = "$esperados" ] || fallo "after the uninstall: $quedan"
[ "$(cat "$P/share/nota.txt")" = nota ] || fallo "the user's note changed"
grep -qxF "carpeta $P/share" "$registro" || fallo "the record forgot the folders that stay: $(cat "$registro")"

# A planted record: its prefix Q, then lines outside it.
Q="$p/q"
mkdir -p "$Q/propia" "$p/fuera" "$p/vacia"
echo "de la instalacion" >"$Q/propia/archivo.txt"
for f in victima.txt victima2.txt fuera/victima3.txt; do echo "del usuario" >"$p/$f"; done
ln -s "$p/fuera" "$Q/enlace"
cat >"$registro" <<EOF
prefijo $Q
archivo $p/victima.txt
archivo $Q/../victima2.txt
archivo $Q/enlace/victima3.txt
archivo $Q/propia/archivo.txt
carpeta $p/vacia
carpeta $Q/enlace
carpeta $Q/propia
EOF
desinstalar
for f in victima.txt victima2.txt fuera/victima3.txt; do
  [ "$(cat "$p/$f")" = "del usuario" ] || fallo "the planted record removed $p/$f"
done
for linea in "$p/victima.txt" "$Q/../victima2.txt" "$Q/enlace/victima3.txt" "$p/vacia" "$Q/enlace"; do
  grep -qF "Left alone, not a" "$p/salida" && grep -qF "in $Q: $linea" "$p/salida" ||
    fallo "the line of $linea is not named: $(cat "$p/salida")"
done
[ -d "$p/vacia" ] || fallo "the planted record removed the folder $p/vacia outside its prefix"
[ -L "$Q/enlace" ] || fallo "the planted record removed the link $Q/enlace"
[ ! -e "$Q/propia" ] || fallo "the file and folder inside the prefix were not removed"

# A record of an earlier version, without its prefix: the build's
# configured prefix is taken, and the file outside it stays.
echo "del usuario" >"$p/viejo.txt"
echo "archivo $p/viejo.txt" >"$registro"
desinstalar
[ -e "$p/viejo.txt" ] || fallo "a record without its prefix removed $p/viejo.txt"
grep -qF "Left alone" "$p/salida" || fallo "the line of viejo.txt is not named: $(cat "$p/salida")"
echo "the uninstall removed only the install's files and empty folders, in $P and against planted records"
