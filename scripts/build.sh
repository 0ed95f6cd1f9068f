#!/usr/bin/env bash
# Configures and builds into build/ (or $KORVANE_BUILD_DIR), at most 8 jobs at a time.
#   build.sh [BUILD_TYPE [TARGET...]]   (default: Release, every target)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${KORVANE_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${1:-Release}" >/dev/null
[ $# -gt 0 ] && shift
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
if [ $# -gt 0 ]; then
  cmake --build "$dir" -j"$jobs" --target "$@"
else
  cmake --build "$dir" -j"$jobs"
fi
