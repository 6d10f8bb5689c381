#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
# On CI (CI=true) it then builds the engine tests once more under
# ThreadSanitizer and runs the link tests there, and both unit suites under
# AddressSanitizer and UndefinedBehaviorSanitizer.
# Its last lines say how long each stage took.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVALA_BUILD_DIR:-$here/build}"

stages=()
stage_started=0
# stage <name> <command...>: runs the command and notes its time under the name.
stage() {
  local name="$1" status=0
  shift
  stage_started=$SECONDS
  "$@" || status=$?
  stages+=("$(printf '%-44s %5d s' "$name" $((SECONDS - stage_started)))$([ "$status" -eq 0 ] || echo "  (failed: $status)")")
  return "$status"
}
print_times() {
  echo
  echo "Time per stage:"
  printf '  %s\n' "${stages[@]}"
  printf '  %-44s %5d s\n' "all" "$SECONDS"
}
trap print_times EXIT

# Runs a command under Xvfb when there is no display.
run_with_display() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  else
    "$@"
  fi
}
run_ctest() (
  cd "$build"
  if [ -z "${DISPLAY:-}" ]; then
    echo "No display: running the tests under xvfb-run."
  fi
  run_with_display ctest --output-on-failure --parallel "$(nproc)"
)

stage "setup" bash "$here/scripts/setup.sh"
stage "Release build" bash "$here/scripts/build.sh"
stage "CTest" run_ctest

if [ "${CI:-}" = "true" ]; then
  stage "ThreadSanitizer build" bash "$here/scripts/sanitize-link-tests.sh" --build
  stage "ThreadSanitizer link tests" bash "$here/scripts/sanitize-link-tests.sh" --run
  stage "AddressSanitizer+UBSan build" bash "$here/scripts/sanitize-unit-tests.sh" --build
  stage "AddressSanitizer+UBSan unit tests" bash "$here/scripts/sanitize-unit-tests.sh" --run
fi
