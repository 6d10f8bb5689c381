#!/usr/bin/env bash
# Installs what is missing, builds in Release, installs the plug-in bundles
# where Linux hosts look for them, and starts Corvala.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVALA_BUILD_DIR:-$here/build}"

bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"

artefacts="$build/plugin/QuonArkbase_artefacts/Release"
if [ -d "$artefacts/VST3/QuonArkbase.vst3" ]; then
  mkdir -p "$HOME/.vst3" && rm -rf "$HOME/.vst3/QuonArkbase.vst3"
  cp -r "$artefacts/VST3/QuonArkbase.vst3" "$HOME/.vst3/"
fi
if [ -d "$artefacts/LV2/QuonArkbase.lv2" ]; then
  mkdir -p "$HOME/.lv2" && rm -rf "$HOME/.lv2/QuonArkbase.lv2"
  cp -r "$artefacts/LV2/QuonArkbase.lv2" "$HOME/.lv2/"
fi

app="$build/Corvala_artefacts/Release/Corvala"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display found: starting Corvala under xvfb-run (it runs, but nothing is shown)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$app"
fi
exec "$app"
