#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
# With --sim (or --simulated-unit) the simulated control unit is started on a pseudo-terminal
# and offered on every port, so the program finds it whatever port its settings name.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" Release
dir=${KORVANE_BUILD_DIR:-$top/build}
if [ "${1:-}" = "--sim" ] || [ "${1:-}" = "--simulated-unit" ]; then
  shift
  exec "$dir/korvane-sim" --run "$dir/korvane" "$@"
fi
exec "$dir/korvane" "$@"
