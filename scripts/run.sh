#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
# With --sim the simulated control unit is started on a pseudo-terminal and offered as COM1.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" Release
dir=${KORVANE_BUILD_DIR:-$top/build}
if [ "${1:-}" = "--sim" ]; then
  shift
  exec "$dir/korvane-sim" --run "$dir/korvane" "$@"
fi
exec "$dir/korvane" "$@"
