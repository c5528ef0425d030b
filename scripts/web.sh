#!/usr/bin/env bash
# The game in a web page: installs what is missing, builds the libraries from Debian's sources
# into a cache folder (once), builds the game for the browser and serves it on this machine.
#   scripts/web.sh            build, then serve on http://127.0.0.1:8080/ (PORT=... for another)
#   scripts/web.sh build      build only; the site is build-web/site, ready for any static host
#   further arguments go to CMake (bench/web.sh adds -DBAY_WEB_BENCH=ON)
# The cache is $DOUBLOON_BAY_WEB_CACHE, else $XDG_CACHE_HOME/doubloon-bay-web (~/.cache/...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-serve}"
shift || true
cache="${DOUBLOON_BAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/doubloon-bay-web}"
build="$root/build-web"

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
# The libraries are built from Debian's source packages: apt needs their source lists.
if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx 'Sources'; then
  echo "web: adding Debian's source package lists (deb-src) beside the binary ones"
  # One source stanza for each archive and release the binary packages come from.
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' | sort -u |
    while read -r uri release; do
      printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n\n' \
        "$uri" "$release" /usr/share/keyrings/debian-archive-keyring.gpg
    done | "${as_root[@]}" tee /etc/apt/sources.list.d/doubloon-bay-sources.sources >/dev/null
  "${as_root[@]}" apt-get update -qq
fi
# The desktop's libraries (their versions pin the browser's), emscripten, the tools that make
# SQLite's amalgamation and the icons, and the fonts the page carries.
"$root/scripts/setup.sh" emscripten tcl dpkg-dev librsvg2-bin fonts-dejavu-core python3

# emscripten runs on node; a node that is not Debian's does not see Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
"$root/scripts/web-libs.sh" "$cache"

emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAY_WERROR=ON \
  -DBAY_WEB_PREFIX="$cache/prefix" "$@" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
echo "web: the site is in $build/site"

if [ "$mode" = serve ]; then
  port="${PORT:-8080}"
  echo "web: playing at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 "$root/scripts/web-serve.py" "$build/site" "$port"
fi
