# Sourced by empezar.sh and probar.sh: the Debian packages a script needs.
#
# asegurar_paquetes PAQUETE...
#   Nothing when every package is installed (dpkg-query). Otherwise, run by
#   root: apt-get update once, then apt-get install -y of the missing ones;
#   run by another user: prints the one apt-get install line to run and
#   exits 1. Without dpkg-query (not Debian) it checks nothing and the build
#   reports what is missing.
#   EFEMERIDES_PAQUETES, when set, replaces the list checked (to exercise
#   this function itself).

paquete_instalado() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

asegurar_paquetes() {
  local guion faltan=() p
  guion=$(basename "$0")
  if [ -n "${EFEMERIDES_PAQUETES+x}" ]; then
    # shellcheck disable=SC2086
    set -- $EFEMERIDES_PAQUETES
  fi
  command -v dpkg-query >/dev/null || return 0
  for p in "$@"; do
    paquete_instalado "$p" || faltan+=("$p")
  done
  [ ${#faltan[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$guion: missing Debian packages; install them as root with:" >&2
    echo "  apt-get install ${faltan[*]}" >&2
    exit 1
  fi
  echo "== $guion: installing ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! { apt-get update -q && apt-get install -y -q "${faltan[@]}"; }; then
    echo "$guion: apt-get could not install ${faltan[*]}" >&2
    exit 1
  fi
}

# The package of clang's fuzzer runtime for the clang that is installed, or
# for the version Debian's clang package depends on.
paquete_runtime_clang() {
  local v
  v=$(clang -dumpversion 2>/dev/null | cut -d. -f1)
  [ -n "$v" ] || v=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9]*\)$/\1/p' | head -n 1)
  if [ -n "$v" ]; then echo "libclang-rt-$v-dev"; fi
}
