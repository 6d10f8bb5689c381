#!/usr/bin/env bash
# Builds the controller's test binary with AddressSanitizer in a build folder
# of its own and runs the tests that feed it hostile layout files, so a read
# out of range shows even where it would not crash.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVALA_ASAN_BUILD_DIR:-$here/build-address}"
filter='MixLayoutFile*'

echo "AddressSanitizer build of the layout-file tests in $build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALA_SANITIZE=address \
      -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
cmake --build "$build" --target corvala_tests --parallel "${JOBS:-$(nproc)}"

# The X and font libraries keep caches until exit; only errors of our own count.
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=0 ${ASAN_OPTIONS:-}"
cd "$build"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a ./tests/corvala_tests --gtest_filter="$filter"
fi
exec ./tests/corvala_tests --gtest_filter="$filter"
