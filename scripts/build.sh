#!/usr/bin/env bash
# Configures and builds into the given folder (default: build) a program that also finds its
# content in this source tree. Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"; shift || true
# BAY_JOBS=N builds N at a time (.ci/run shares the machine among its builds); else one a core.
jobs="${BAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Ninja for a new folder: its compiles wait only for what they include, not for other targets'
# links. A folder made before keeps the generator it was made with.
generator=()
if [ ! -f "$root/$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$root/$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAY_WERROR=ON -DBAY_BUILD_TREE_CONTENT=ON "$@" >/dev/null
# BAY_BUILD_TARGET=NAME builds that target alone (scripts/play.sh: the game without the tests).
cmake --build "$root/$dir" -j "$jobs" ${BAY_BUILD_TARGET:+--target "$BAY_BUILD_TARGET"}
