#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
# On CI (CI=true) it then builds the engine tests once more under
# ThreadSanitizer and runs the link tests there, and both unit suites under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVALA_BUILD_DIR:-$here/build}"

bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"

# Runs a command under Xvfb when there is no display.
run_with_display() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  else
    "$@"
  fi
}

cd "$build"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: running the tests under xvfb-run."
fi
run_with_display ctest --output-on-failure --parallel "$(nproc)"

if [ "${CI:-}" = "true" ]; then
  bash "$here/scripts/sanitize-link-tests.sh"
  bash "$here/scripts/sanitize-unit-tests.sh"
fi
