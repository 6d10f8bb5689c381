#!/usr/bin/env bash
# Builds and runs the benchmark: the real Corvala with its MIDI loopback and
# the plug-in in the test host, about two minutes. Under Xvfb when there is no display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVALA_BUILD_DIR:-$here/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  bash "$here/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target corvala_benchmark
bench="$build/tools/bench/corvala_benchmark"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$bench"
fi
exec "$bench"
