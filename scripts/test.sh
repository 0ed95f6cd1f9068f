#!/usr/bin/env bash
# Installs what is missing, builds and runs every test without a display.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" Release
dir=${KORVANE_BUILD_DIR:-$top/build}
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j"$(nproc)"
