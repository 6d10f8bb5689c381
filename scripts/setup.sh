#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (as root, or through sudo).
# Packages named as arguments are installed too.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build ccache clang-14 libclang-rt-14-dev
  juce-modules-source
  libexpat1-dev
  libgtest-dev googletest
  xvfb xauth fonts-dejavu-core
  libxtst-dev
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
