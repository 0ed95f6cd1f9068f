#!/usr/bin/env bash
# Builds, then runs the fault soak of the link against the simulated unit (see tools/README.md).
#   bash scripts/soak.sh --minutes 10 [--seed N]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" Release
dir=${KORVANE_BUILD_DIR:-$top/build}
exec "$dir/korvane-link-soak" "$@"
