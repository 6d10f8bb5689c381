#!/usr/bin/env bash
# Builds only the engine's link tests and the controller's small threaded-parts
# binary with a sanitizer (thread by default, or CORVALA_SANITIZE=address) in a
# build folder of its own, and runs them there. Not optimised
# (CORVALA_SANITIZE_OPTIMIZE to change): the build is most of the cost.
#   sanitize-link-tests.sh            build, then run
#   sanitize-link-tests.sh --build    build only
#   sanitize-link-tests.sh --run      run what the last build made
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitizer="${CORVALA_SANITIZE:-thread}"
build="${CORVALA_SANITIZE_BUILD_DIR:-$here/build-$sanitizer}"
phase="${1:-all}"
optimize="${CORVALA_SANITIZE_OPTIMIZE:--O0}"
filter='ProcessorLink*:ProcessorAutomation*:Modes/ReadBack*:Gestures*:LinkStateMachine*:CorvalaPipes*:FifoPipeClient*:ConsoleDataMailbox*:ConsoleDataParser*:ConsoleDataBlock*:PipeFrame*:RingQueues*:FaderDataMessage*:FaderMapMessage*:ControlRegisterImage*'

if [ "$phase" != "--run" ]; then
  echo "Sanitizer build ($sanitizer) of the link tests in $build"
  bash "$here/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALA_SANITIZE="$sanitizer" \
       -DCORVALA_SANITIZE_OPTIMIZE="$optimize" \
       -DCMAKE_CXX_FLAGS_RELEASE="$optimize -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$optimize -DNDEBUG"
  cmake --build "$build" --target arkbase_link_tests corvala_thread_tests --parallel "$(nproc)"
fi
[ "$phase" != "--build" ] || exit 0

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1 ${ASAN_OPTIONS:-}"
cd "$build"
run() {
  if [ -z "${DISPLAY:-}" ]; then xvfb-run -a "$@"; else "$@"; fi
}
run ./tests/arkbase_link_tests --gtest_filter="$filter"
# The controller's MIDI exit: sends on the high-resolution thread against port changes.
run ./tests/corvala_thread_tests
