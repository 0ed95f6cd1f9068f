#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-asan/ (or $KORVANE_ASAN_BUILD_DIR)
# and runs each one, starting from the generated seeds and the saved regression inputs.
#   bash scripts/fuzz.sh                  # each target for 60 s
#   bash scripts/fuzz.sh --time 600       # each target for 600 s
#   bash scripts/fuzz.sh --runs 20000     # each target for a fixed number of executions (CI)
#   bash scripts/fuzz.sh --time 60 link   # only the named targets
# A crash, a sanitizer report or a broken invariant stops the script with a failure; the input
# is left in build-asan/fuzz-findings/ (copy it into tests/fuzz/regressions/<target>/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${KORVANE_ASAN_BUILD_DIR:-$top/build-asan}
limit=(-max_total_time=60)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(param_file old_maps state_file ini service_mode code_page unit_id link)
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON >/dev/null
cmake --build "$dir" -j"$jobs" --target fuzz_seeds $(printf 'fuzz_%s ' "${targets[@]}")

# intercept_tls_get_addr=0: clang 14's leak checker takes a dynamically loaded library's TLS block
# whose address lies 16 bytes into a page for one with an old glibc header, reads a wrong range and
# stops the process at exit ("Tracer caught signal 11"), as Qt's JPEG plugin can make happen.
# Static TLS, stacks, globals and the heap are still scanned for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$dir/fuzz-findings"
for t in "${targets[@]}"; do
  work="$dir/fuzz-corpus/$t"
  mkdir -p "$work"
  case "$t" in
    link) max=4096 ;;
    unit_id) max=150 ;;
    *) max=65536 ;;
  esac
  echo "== fuzz $t ${limit[*]}"
  "$dir/fuzz/fuzz_$t" "${limit[@]}" -max_len=$max -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/fuzz-findings/$t-" "$work" "$dir/fuzz-seeds/$t" "$top/tests/fuzz/regressions/$t" \
      2>"$dir/fuzz-findings/$t.log" || { tail -n 60 "$dir/fuzz-findings/$t.log"; echo "fuzz $t failed" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$dir/fuzz-findings/$t.log" | tr '\n' ' '; echo
done
