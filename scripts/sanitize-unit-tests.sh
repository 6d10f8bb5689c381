#!/usr/bin/env bash
# Builds both unit test binaries (the controller's and the plug-in engine's)
# with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of its
# own and runs them whole, so a read out of range, a leak or an
# undefined operation shows even where it would not crash. The tests that load
# the built plug-in bundles or start the real Corvala stay with the ordinary
# build. Not optimised (CORVALA_SANITIZE_OPTIMIZE to change): the build is
# most of the cost.
#   sanitize-unit-tests.sh            build, then run
#   sanitize-unit-tests.sh --build    build only
#   sanitize-unit-tests.sh --run      run what the last build made
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVALA_ASAN_UBSAN_BUILD_DIR:-$here/build-asan-ubsan}"
jobs="${JOBS:-$(nproc)}"

# Each binary runs in as many shards at once as there are jobs, all on one
# display: a process per shard starts far faster under the sanitizers than
# one per test would.
run_shards() {
  cd "$build/tests"
  local logs="$build/sanitizer-logs" status=0
  mkdir -p "$logs"
  for binary in corvala_tests arkbase_tests; do
    local pids=()
    for ((i = 0; i < jobs; ++i)); do
      GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$i" \
        "./$binary" --gtest_filter='-BuiltBundle*:RealCorvala*' >"$logs/$binary-$i.log" 2>&1 &
      pids+=("$!")
    done
    for i in "${!pids[@]}"; do
      if ! wait "${pids[$i]}"; then
        status=1
        echo "$binary shard $i failed:"
        tail -n 80 "$logs/$binary-$i.log"
      fi
    done
    grep -h '^\[  PASSED  \]' "$logs/$binary"-*.log | sed "s/^/$binary: /"
  done
  return "$status"
}
if [ "${1:-}" = "--shards" ]; then
  run_shards
  exit
fi

phase="${1:-all}"
optimize="${CORVALA_SANITIZE_OPTIMIZE:--O0}"
if [ "$phase" != "--run" ]; then
  echo "AddressSanitizer and UndefinedBehaviorSanitizer build of the unit tests in $build"
  bash "$here/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALA_SANITIZE=address,undefined \
       -DCORVALA_SANITIZE_OPTIMIZE="$optimize" \
       -DCMAKE_CXX_FLAGS_RELEASE="$optimize -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$optimize -DNDEBUG"
  cmake --build "$build" --target corvala_tests arkbase_tests --parallel "$jobs"
fi
[ "$phase" != "--build" ] || exit 0

# Reports from inside JUCE are suppressed narrowly (see the file); every
# other report, leaks included, fails its test.
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 suppressions=$here/tests/sanitize/ubsan.supp ${UBSAN_OPTIONS:-}"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "${BASH_SOURCE[0]}" --shards
fi
run_shards
