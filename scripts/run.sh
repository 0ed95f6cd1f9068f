#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program, the simulated unit and the help
# documents: not the tests) and starts it.
#   run.sh [--sim | --simulated-unit] [ARGS...]
# With --sim (or --simulated-unit), anywhere among the arguments, the simulated control unit is
# started on a pseudo-terminal and offered on every port, so the program finds it whatever port
# its settings name. The other arguments go to the program in their order (the language word
# first, as the program reads only its first argument).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sim=0
args=()
for a in "$@"; do
  case "$a" in
    --sim|--simulated-unit) sim=1 ;;
    *) args+=("$a") ;;
  esac
done
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" Release korvane_program
dir=${KORVANE_BUILD_DIR:-$top/build}
if [ "$sim" = 1 ]; then
  exec "$dir/korvane-sim" --run "$dir/korvane" "${args[@]}"
fi
exec "$dir/korvane" "${args[@]}"
