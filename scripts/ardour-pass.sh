#!/usr/bin/env bash
# The console-to-Ardour pass, kept beside the test suite but not part of it:
# Debian's Ardour 7 headless (ardour7-lua, "None (Dummy)" backend) with the
# plug-in on an audio track, and the real Corvala with its MIDI loopback
# playing the console. See scripts/ardour-pass.lua for the pass itself.
#
#   apt-get install ardour
#   bash scripts/ardour-pass.sh [vst3|lv2]      (VST3 when not given)
#
# Ardour's configuration and plug-in cache, the bundles it sees, Corvala's data
# and pipes all live in a temporary folder (KEEP=1 keeps it). It starts
# Corvala, so no other Corvala may run meanwhile. Under Xvfb without a display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVALA_BUILD_DIR:-$here/build}"
format="$(echo "${1:-vst3}" | tr '[:lower:]' '[:upper:]')"
case "$format" in
  VST3|LV2) ;;
  *) echo "usage: $0 [vst3|lv2]" >&2; exit 2 ;;
esac

if ! command -v ardour7-lua >/dev/null; then
  echo "ardour7-lua not found: install Debian's Ardour (apt-get install ardour)" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "${BASH_SOURCE[0]}" "$@"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target Corvala QuonArkbase_VST3 QuonArkbase_LV2

work="$(mktemp -d /tmp/ardour-pass.XXXXXX)"
corvala="" announcer=""
finish() {
  [ -n "$announcer" ] && kill "$announcer" 2>/dev/null || true
  [ -n "$corvala" ] && kill "$corvala" 2>/dev/null && wait "$corvala" 2>/dev/null || true
  if [ "${KEEP:-0}" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap finish EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export CORVALA_SHARED_DIR="$work/shared" CORVALA_PIPE_DIR="$work/pipes"
defaults="$CORVALA_SHARED_DIR/Corvala/Default files"
mkdir -p "$HOME/.vst3" "$HOME/.lv2" "$CORVALA_PIPE_DIR" "$defaults" "$work/midi"

# Sixteen channels, console type 0, read by Corvala and the plug-in alike.
cat >"$defaults/corvala.cfg" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<corvalaDataTag>
  <SYSTEMSIZE Size="16"/>
  <SYSTEMTYPE Type="0"/>
  <SYSTEMMODE Mode="3"/>
</corvalaDataTag>
EOF

artefacts="$build/plugin/QuonArkbase_artefacts/Release"
ln -s "$artefacts/VST3/QuonArkbase.vst3" "$HOME/.vst3/QuonArkbase.vst3"
ln -s "$artefacts/LV2/QuonArkbase.lv2" "$HOME/.lv2/QuonArkbase.lv2"
if [ "$format" = VST3 ]; then
  # Ardour loads only VST3 bundles its scanner has indexed.
  LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q "$HOME/.vst3/QuonArkbase.vst3"
fi

CORVALA_MIDI_LOOPBACK="$work/midi" "$build/Corvala_artefacts/Release/Corvala" >"$work/corvala.txt" 2>&1 &
corvala=$!
for _ in $(seq 100); do [ -p "$work/midi/in" ] && break; sleep 0.1; done

# The interface announces itself every 200 ms, as the hardware does.
( while kill -0 "$corvala" 2>/dev/null; do
    printf '\xb1\x63\x7f\xb1\x06\x00' >"$work/midi/in"
    sleep 0.2
  done ) &
announcer=$!

status=0
timeout 300 ardour7-lua "$here/scripts/ardour-pass.lua" "$format" "$work/session" "$work/midi" || status=$?
if [ "$status" -gt 128 ] && [ "$status" -ne 124 ]; then
  echo "Ardour ended by signal $((status - 128))"
elif [ "$status" -ne 0 ]; then
  echo "Ardour exited with status $status"
fi
exit "$status"
