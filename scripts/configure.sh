#!/usr/bin/env bash
# Configures a build folder: configure.sh <build folder> [cmake options...]
# Compiles with clang 14 where it is installed (with precompiled headers it
# builds this project several times faster than GCC), else with the system's
# compiler; CORVALA_CXX and CORVALA_CC choose another pair. Uses Ninja where it
# is installed (it starts a target's sources as soon as their own inputs are
# ready, not once every target they link is built), else Makefiles. A folder
# configured before with another generator or compiler starts its
# configuration anew, since CMake cannot switch those in place.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift

generator="Unix Makefiles"
if command -v ninja >/dev/null; then generator="Ninja"; fi
cxx="${CORVALA_CXX:-}"
cc="${CORVALA_CC:-}"
if [ -z "$cxx" ] && command -v clang++-14 >/dev/null && command -v clang-14 >/dev/null; then
  cxx="clang++-14"
  cc="clang-14"
fi
compilers=()
if [ -n "$cxx" ]; then
  cxx="$(command -v "$cxx")"
  cc="$(command -v "${cc:-cc}")"
  compilers=(-DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc")
fi

cache="$build/CMakeCache.txt"
if [ -f "$cache" ]; then
  anew=""
  grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$cache" || anew="generator"
  if [ -n "$cxx" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$cxx" "$cache"; then anew="compiler"; fi
  if [ -n "$anew" ]; then
    echo "$build was configured with another $anew: configuring it anew."
    rm -rf "$cache" "$build/CMakeFiles"
  fi
fi
cmake -S "$here" -B "$build" -G "$generator" "${compilers[@]}" "$@" >/dev/null
