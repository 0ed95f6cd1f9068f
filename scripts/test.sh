#!/usr/bin/env bash
# Installs what is missing, builds and runs every test without a display; then builds the suite
# again with AddressSanitizer and UndefinedBehaviorSanitizer (clang, build-asan/), runs it there,
# and runs each fuzz target for a fixed number of executions. Any sanitizer report fails.
# KORVANE_QUICK=1 stops after the first run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" Release
dir=${KORVANE_BUILD_DIR:-$top/build}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
export QT_QPA_PLATFORM=offscreen
(cd "$dir" && ctest --output-on-failure -j"$jobs")
[ "${KORVANE_QUICK:-0}" = 1 ] && exit 0

asan=${KORVANE_ASAN_BUILD_DIR:-$top/build-asan}
cmake -S "$top" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON >/dev/null
cmake --build "$asan" -j"$jobs"
# The sanitizer options as scripts/fuzz.sh gives them (why intercept_tls_get_addr=0: see there).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
(cd "$asan" && ctest --output-on-failure -j"$jobs" --timeout 600)
KORVANE_ASAN_BUILD_DIR=$asan "$top/scripts/fuzz.sh" --runs "${KORVANE_FUZZ_RUNS:-20000}"
