#!/usr/bin/env bash
# Builds the Release game into the given folder (default: build-release) and packs it as a .deb
# there with CPack. The program in it finds its content beside itself only (no fallback to this
# source tree), as it will once installed. Extra arguments go to CMake.
# Prints the path of the package on its last line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build-release}"; shift || true
"$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DBAY_BUILD_TREE_CONTENT=OFF "$@"
cd "$root/$dir"
cpack -G DEB >/dev/null
ls -t "$root/$dir"/doubloon-bay_*.deb | head -n 1
