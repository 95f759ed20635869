#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` of BUILD makes efemerides_<version>_<arch>.deb
# with every command of ORDENES (a CMake list, ";"-separated), its manual
# page and bash completion, the program's own files, README.md, the
# licences and the changelog; its Depends names the packages of the shared
# libraries the commands link (ERFA's, libcurl's); lintian reports no error.
# Unpacked with dpkg-deb -x into a temporary root, every command runs from
# there (help, version, an import of the bundled list); run as root, the
# package is also installed with dpkg -i, tried and removed.
#
#   tests/instalacion/paquete.sh BUILD "efemerides;importar_mpc"
. "$(dirname "$0")/comun.sh" "$1"
IFS=';' read -r -a ordenes <<<"$2"
for h in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$h" >/dev/null || { echo "no $h (Debian's dpkg-dev and file): nothing checked"; exit 77; }
done

version=$("$build/efemerides" --version | cut -d' ' -f2)
deb=$p/efemerides_${version}_$(dpkg --print-architecture).deb
(cd "$build" && cpack -G DEB -B "$p") >"$p/cpack.txt" 2>&1 || fallo "cpack: $(tail -n 5 "$p/cpack.txt")"
[ -f "$deb" ] || fallo "no $(basename "$deb"): $(ls "$p")"

# The control fields; Depends names the owner of each library of ERFA and
# libcurl that the commands are linked with.
[ "$(dpkg-deb -f "$deb" Package)" = efemerides ] || fallo "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fallo "Section: $(dpkg-deb -f "$deb" Section)"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fallo "no Maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fallo "no Description"
depende=$(dpkg-deb -f "$deb" Depends)
for b in $(ldd "$build/importar_mpc" "$build/visibilidad" | awk '/liberfa|libcurl/ {print $3}' | sort -u); do
  dueno=$(dpkg-query -S "$(readlink -f "$b")" | head -n 1 | cut -d: -f1)
  [[ ", $depende," == *", $dueno "* || ", $depende," == *", $dueno,"* ]] ||
    fallo "Depends ($depende) does not name $dueno, of $b"
done
[[ $depende == *liberfa* && $depende == *libcurl* ]] || fallo "Depends: $depende"

# The contents.
contenido=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
tiene() { grep -qxF -- "$1" <<<"$contenido" || fallo "the package lacks $1"; }
for o in "${ordenes[@]}"; do
  tiene "/usr/bin/$o"
  tiene "/usr/share/man/man1/$o.1.gz"
  tiene "/usr/share/bash-completion/completions/$o"
done
for f in share/efemerides/datos/CometEls.txt share/efemerides/datos/estrellas_tycho2.bin \
  share/doc/efemerides/copyright \
  share/doc/efemerides/README.md share/doc/efemerides/changelog.gz; do
  tiene "/usr/$f"
done
for f in "$fuentes"/ejemplo/*.txt; do tiene "/usr/share/efemerides/ejemplo/$(basename "$f")"; done

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$p/lintian.txt" 2>&1 || fallo "lintian: $(grep '^E:' "$p/lintian.txt")"
  avisos=$(grep -c '^W:' "$p/lintian.txt" || true)
else
  avisos="lintian is not installed: not run,"
fi

# Unpacked: each command from the temporary root, the sample and the list
# found beside them.
raiz=$p/raiz
dpkg-deb -x "$deb" "$raiz"
for o in "${ordenes[@]}"; do
  "$raiz/usr/bin/$o" --help >"$p/ayuda" || fallo "$o --help from the package: exit $?"
  grep -q "^Uso: $o" "$p/ayuda" || fallo "$o --help from the package"
  [ "$("$raiz/usr/bin/$o" --version)" = "$o $version" ] || fallo "$o --version from the package"
done
"$raiz/usr/bin/efemerides" --help | grep -qx "$raiz/usr/share/efemerides/ejemplo/" ||
  fallo "efemerides --help does not name the unpacked sample"
importar() {  # BIN: an import of the bundled list in a new folder
  rm -rf "$p/catalogo" && mkdir "$p/catalogo"
  (cd "$p/catalogo" && "$1" --h-max 99 >"$p/resumen" 2>"$p/errores") || fallo "$1: exit $?"
  grep -q "^Líneas leídas: $(grep -c '' "$fuentes/datos/CometEls.txt");" "$p/resumen" ||
    fallo "$1: $(head -n 1 "$p/resumen")"
}
importar "$raiz/usr/bin/importar_mpc"
grep -qF "'$raiz/usr/share/efemerides/datos/CometEls.txt'" "$p/errores" ||
  fallo "importar_mpc from the package: $(cat "$p/errores")"

# Installed by dpkg -i (as root only, one test at a time on this machine,
# and not over a package installed by someone else), then removed.
instalado=""
if [ "$(id -u)" = 0 ] && command -v dpkg >/dev/null && command -v flock >/dev/null; then
  exec 9>/tmp/efemerides-prueba-dpkg.lock
  flock -w 600 9 || fallo "another test holds /tmp/efemerides-prueba-dpkg.lock"
  if dpkg-query -W -f='${db:Status-Status}' efemerides 2>/dev/null | grep -q installed; then
    instalado="not installed with dpkg -i: a package efemerides is installed already"
  else
    dpkg_esperando() {  # dpkg ARGS..., retried while another dpkg or apt holds its lock
      local i
      for i in $(seq 120); do
        if dpkg "$@" >"$p/dpkg.txt" 2>&1; then return 0; fi
        grep -q "lock" "$p/dpkg.txt" || return 1
        sleep 1
      done
      return 1
    }
    trap 'dpkg_esperando --purge efemerides; restaurar' EXIT
    dpkg_esperando -i "$deb" || fallo "dpkg -i: $(cat "$p/dpkg.txt")"
    for o in "${ordenes[@]}"; do
      [ "$("/usr/bin/$o" --version)" = "$o $version" ] || fallo "/usr/bin/$o --version"
    done
    importar /usr/bin/importar_mpc
    grep -qF "'/usr/share/efemerides/datos/CometEls.txt'" "$p/errores" || fallo "$(cat "$p/errores")"
    dpkg_esperando --purge efemerides || fallo "dpkg --purge: $(cat "$p/dpkg.txt")"
    trap restaurar EXIT
    for o in "${ordenes[@]}"; do [ ! -e "/usr/bin/$o" ] || fallo "dpkg --purge left /usr/bin/$o"; done
    [ ! -e /usr/share/efemerides ] || fallo "dpkg --purge left /usr/share/efemerides"
    instalado="installed with dpkg -i and removed"
  fi
fi
echo "package $(basename "$deb"): Depends $depende; lintian: no error, $avisos warnings; ${instalado:-run unpacked}"
