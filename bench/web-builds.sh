#!/usr/bin/env bash
# The browser build's first drawn frame, builds side by side: each site folder given and the bare
# SDL2 page (asking for WebGL 1, and for WebGL 2 as the game does) served at once and taken in
# turns on fresh browsers, first visit and second, with each build's start step by step. For a
# change's before and after: copy build-web/site aside, change, build, and give both folders.
#   bench/web-builds.sh SITE_FOLDER...      BAY_BENCH_RUNS=N rounds (default 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ "$#" -gt 0 ] || { echo "usage: bench/web-builds.sh SITE_FOLDER..." >&2; exit 2; }
cache="${DOUBLOON_BAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/doubloon-bay-web}"
[ -f "$root/build-web/bench-site/bare.js" ] || "$root/scripts/web.sh" build -DBAY_WEB_BENCH=ON >/dev/null
[ -d "$cache/node/node_modules" ] || "$root/scripts/web-test.sh" >/dev/null  # installs its node modules
work="$(mktemp -d)"
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
serve() {  # SITE NAME: starts a server; its URL goes to $work/NAME.url
  python3 "$root/scripts/web-serve.py" "$1" 0 >"$work/$2.url" &
  servers+=($!)
}
serve "$root/build-web/bench-site" bare
n=0
for site in "$@"; do n=$((n + 1)); serve "$site" "build$n"; done
url() { for _ in $(seq 100); do grep -qs http "$work/$1.url" && break; sleep 0.1; done; grep -o 'http://[^ ]*' "$work/$1.url"; }
pages=("bare-webgl1=$(url bare)" "bare-webgl2=$(url bare)?webgl=2")
n=0
for site in "$@"; do n=$((n + 1)); pages+=("build$n ($site)=$(url "build$n")"); done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
NODE_PATH="$cache/node/node_modules" node "$root/bench/web/builds_bench.js" "${BAY_BENCH_RUNS:-5}" "${pages[@]}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
