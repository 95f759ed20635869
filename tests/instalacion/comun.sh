# Sourced by the install tests: a temporary folder, a home of its own, and
# the build folder's record of its last install kept as it was.
#
#   . comun.sh BUILD        sets build (absolute), fuentes, p (the temporary
#                           folder, removed at exit), HOME=$p/casa
set -euo pipefail
build=$(cd "$1" && pwd)
fuentes=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
p=$(mktemp -d)
# The test's installs must not replace the record of a real install made
# from this build folder, which the uninstall target reads.
registro=$build/install_efemerides.txt
if [ -e "$registro" ]; then cp -p "$registro" "$p/registro_previo"; fi
restaurar() {
  if [ -e "$p/registro_previo" ]; then cp -p "$p/registro_previo" "$registro"; else rm -f "$registro"; fi
  rm -rf "$p"
}
trap restaurar EXIT
fallo() { echo "FALLO: $*" >&2; exit 1; }
# No stored list of the user running the tests is read, moved or written.
export HOME=$p/casa
unset XDG_DATA_HOME
mkdir -p "$HOME"
