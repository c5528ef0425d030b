#!/usr/bin/env bash
# Configures and builds into the given folder (default: build) a program that also finds its
# content in this source tree. Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"; shift || true
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAY_WERROR=ON -DBAY_BUILD_TREE_CONTENT=ON "$@" >/dev/null
# BAY_BUILD_TARGET=NAME builds that target alone (scripts/play.sh: the game without the tests).
cmake --build "$root/$dir" -j "$jobs" ${BAY_BUILD_TARGET:+--target "$BAY_BUILD_TARGET"}
