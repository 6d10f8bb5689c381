#!/usr/bin/env bash
# Makes resources/GamePadGlyphs.ttf, installing the font library it needs
# (Debian's python3-fonttools) when it is missing. Debian's own Python is the
# one that sees Debian's Python packages.
set -euo pipefail
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
if ! "$PY" -c "import fontTools" 2>/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get install -y -q --no-install-recommends python3-fonttools
fi
exec "$PY" "$(dirname "$0")/make_gamepad_font.py"
