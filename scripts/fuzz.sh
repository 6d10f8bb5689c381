#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of their own (build-fuzz),
# then runs each one from the seed corpus in tests/fuzz/corpus. Not part of the
# ordinary build or of CI.
#
#   scripts/fuzz.sh                     every harness, a million inputs each
#   scripts/fuzz.sh 100000 fuzz_json    one harness, 100,000 inputs
#
# FUZZ_JOBS      build jobs (default 2)
# FUZZ_SECONDS   stop a harness after this many seconds (default 0: no limit)
# FUZZ_BUILD     build folder (default build-fuzz in the checkout)
# A finding stops the run and leaves its input as crash-*/leak-*/timeout-* in
# the build folder; rerun it with: build-fuzz/<harness> <that file>
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-1000000}"
shift || true
build="${FUZZ_BUILD:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-2}"
seconds="${FUZZ_SECONDS:-0}"

bash "$root/scripts/setup.sh" clang-14 libclang-rt-14-dev

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --parallel "$jobs"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do harnesses+=("$(basename "$f" .cpp)"); done
fi

# The harnesses that lay out and paint whole pages keep a large heap. With
# the default quarantine of 256 MB every leak check scans all of it; a small
# one still catches a use of what was freed lately and runs them about half
# as fast again. Shallower allocation stacks in reports cost nothing to keep.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=5}"

status=0
for h in "${harnesses[@]}"; do
  seeds="$root/tests/fuzz/corpus/$h"
  work="$build/corpus/$h"
  mkdir -p "$work" "$build/findings"
  echo "== $h: $runs inputs"
  start=$(date +%s)
  if (cd "$build/findings" && "$build/$h" -runs="$runs" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$work" "$seeds" 2>"$build/$h.log"); then
    echo "   clean: $(grep -m1 'stat::number_of_executed_units' "$build/$h.log" | awk '{print $2}') inputs in $(( $(date +%s) - start )) s"
  else
    status=1
    echo "   FINDING: see $build/$h.log and $build/findings"
    tail -n 30 "$build/$h.log"
  fi
done
exit $status
