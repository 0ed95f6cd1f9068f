#!/usr/bin/env bash
# Configures and builds into build/ (or $KORVANE_BUILD_DIR), at most 8 jobs at a time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${KORVANE_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${1:-Release}" >/dev/null
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake --build "$dir" -j"$jobs"
