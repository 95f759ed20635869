#!/usr/bin/env bash
# The installed tree: `cmake --install BUILD --prefix P` into a temporary
# prefix, then every command of ORDENES (a CMake list, ";"-separated) in
# P/bin with its manual page and its bash completion, the sample catalogue
# (its files only) and the MPC list in P/share/efemerides, README.md and the
# licences in P/share/doc/efemerides, the installed paths named by
# efemerides --help and the pages, and a run of the installed efemerides on
# a copy of the installed sample catalogue.
#
#   tests/instalacion/instalacion.sh BUILD "efemerides;importar_mpc"
. "$(dirname "$0")/comun.sh" "$1"
IFS=';' read -r -a ordenes <<<"$2"

cmake --install "$build" --prefix "$p/prefijo" >/dev/null
P=$p/prefijo

# Every command: --help and --version exit 0 on stdout, an unknown option
# one line on stderr and exit 2; its manual page renders without warnings.
for o in "${ordenes[@]}"; do
  [ -x "$P/bin/$o" ] || fallo "$o is not in bin/"
  "$P/bin/$o" --help >"$p/ayuda" || fallo "$o --help: exit $?"
  grep -q "^Uso: $o" "$p/ayuda" || fallo "$o --help does not start with its use"
  "$P/bin/$o" --version >"$p/version" || fallo "$o --version: exit $?"
  grep -qx "$o [0-9][0-9.]*" "$p/version" || fallo "$o --version: $(cat "$p/version")"
  estado=0
  "$P/bin/$o" --opcion-que-no-existe >"$p/salida" 2>"$p/errores" </dev/null || estado=$?
  [ "$estado" = 2 ] || fallo "$o with an unknown option: exit $estado"
  [ "$(wc -l <"$p/errores")" = 1 ] || fallo "$o with an unknown option: $(cat "$p/errores")"
  [ ! -s "$p/salida" ] || fallo "$o with an unknown option wrote to stdout"
  pagina=$P/share/man/man1/$o.1
  [ -f "$pagina" ] || fallo "$o has no manual page"
  avisos=$(groff -k -man -Tutf8 -wall -z "$pagina" 2>&1)
  [ -z "$avisos" ] || fallo "$pagina: $avisos"
  MANWIDTH=80 man -l "$pagina" 2>/dev/null | grep -q "^NOMBRE" || fallo "man -l $pagina"
done

# The data: the list as in datos/, the sample catalogue without its script.
cmp -s "$P/share/efemerides/datos/CometEls.txt" "$fuentes/datos/CometEls.txt" ||
  fallo "share/efemerides/datos/CometEls.txt differs from datos/"
cmp -s "$P/share/efemerides/datos/estrellas_tycho2.bin" "$fuentes/datos/estrellas_tycho2.bin" ||
  fallo "share/efemerides/datos/estrellas_tycho2.bin differs from datos/"
for f in "$fuentes"/ejemplo/*.txt; do
  cmp -s "$f" "$P/share/efemerides/ejemplo/$(basename "$f")" || fallo "ejemplo/$(basename "$f")"
done
instalados=$(cd "$P/share/efemerides/ejemplo" && ls -A)
esperados=$(cd "$fuentes/ejemplo" && ls -A -- *.txt)
[ "$instalados" = "$esperados" ] || fallo "share/efemerides/ejemplo holds more than the sample: $instalados"
# The documents: README.md as in the repository, the licences of every data
# set of datos/LICENCIAS.md in copyright.
cmp -s "$P/share/doc/efemerides/README.md" "$fuentes/README.md" || fallo "share/doc/efemerides/README.md"
while IFS= read -r linea; do
  [ -z "$linea" ] || grep -qxF -- "$linea" "$P/share/doc/efemerides/copyright" ||
    fallo "share/doc/efemerides/copyright lacks the line of datos/LICENCIAS.md: $linea"
done <"$fuentes/datos/LICENCIAS.md"

# The installed paths as installed: the help and the pages name the prefix.
"$P/bin/efemerides" --help | grep -qx "$P/share/efemerides/ejemplo/" ||
  fallo "efemerides --help does not name $P/share/efemerides/ejemplo/"
pagina() { MANWIDTH=250 man -l "$P/share/man/man1/$1.1" 2>/dev/null; }
pagina efemerides | grep -qF "mkdir trabajo && cp $P/share/efemerides/ejemplo/* trabajo/" ||
  fallo "efemerides.1 does not name $P/share/efemerides/ejemplo/"
pagina importar_mpc | grep -qF "($P/share/efemerides/datos/CometEls.txt)" ||
  fallo "importar_mpc.1 does not name $P/share/efemerides/datos/CometEls.txt"

# Each command's bash completion: it loads, and completes an option.
for o in "${ordenes[@]}"; do
  c=$P/share/bash-completion/completions/$o
  [ -f "$c" ] || fallo "$o has no bash completion"
  opciones=$(bash -c '. "$1"; COMP_WORDS=("$2" --ve); COMP_CWORD=1; "_$2"; echo "${COMPREPLY[*]}"' \
    _ "$c" "$o")
  [ "$opciones" = "--version" ] || fallo "$o: the completion of --ve gives '$opciones'"
done

# A run on a copy of the installed catalogue: menu 4, a key, magnitude limit
# 15, 14 comets, 12 dates 30 days apart, the whole sky, from 2027 January 1.
respuestas='4\n\n15\n14\n12\n30\n1\n2027\n1\n1\n'
mkdir "$p/trabajo" "$p/referencia"
cp "$P"/share/efemerides/ejemplo/* "$p/trabajo/"
chmod -R u+w "$p/trabajo"
(cd "$p/trabajo" && printf "$respuestas" | "$P/bin/efemerides" >"$p/pantalla") ||
  fallo "the installed efemerides ended with exit $?"
grep -q "^EFEMERIDES ECUATORIALES EQUIN. 2000,0$" "$p/pantalla" || fallo "no run title"
cabeceras=$(grep -c "^EFEMERIDES ECUATORIALES DEL COMETA " "$p/pantalla")
[ "$cabeceras" = 14 ] || fallo "$cabeceras comet headers instead of 14"
lineas=$(grep -c '^2027\.[0-9]\{4\} ' "$p/trabajo/EFC2000.DAT")
[ "$lineas" -gt 0 ] || fallo "no table line in EFC2000.DAT"
# The same run of the build's own program on the repository's catalogue.
cp "$fuentes"/ejemplo/*.txt "$p/referencia/"
(cd "$p/referencia" && printf "$respuestas" | "$build/efemerides" >"$p/pantalla_referencia")
cmp -s "$p/pantalla" "$p/pantalla_referencia" || fallo "the installed run differs from the build's"
cmp -s "$p/trabajo/EFC2000.DAT" "$p/referencia/EFC2000.DAT" || fallo "the installed log differs"

# importar_mpc without LISTA reads the installed list: cut to 5 lines here.
head -n 5 "$fuentes/datos/CometEls.txt" >"$P/share/efemerides/datos/CometEls.txt"
mkdir "$p/importado"
(cd "$p/importado" && "$P/bin/importar_mpc" --h-max 99 >"$p/resumen" 2>/dev/null) ||
  fallo "the installed importar_mpc ended with exit $?"
grep -q "^Líneas leídas: 5;" "$p/resumen" || fallo "importar_mpc: $(head -n 1 "$p/resumen")"
[ "$(grep -c '' "$p/importado/nombre.txt")" = 5 ] || fallo "importar_mpc wrote no 5 comets"
echo "installed into a temporary prefix: ${ordenes[*]}, manual pages, data; $lineas lines listed"
