#!/usr/bin/env bash
# The browser build's benchmarks in Debian's headless Chromium at a phone's size (390 x 844 at three
# pixels a point, SwiftShader's software WebGL): the page's first drawn frame against a bare SDL2
# page built the same way (asking for SDL's default context, WebGL 1, and for WebGL 2 as the game
# does), in one run, on fresh browsers (and the second visit, from the offline copy); the bytes a first visit sends (gzip, as scripts/web-serve.py serves them, the service
# worker's copy of the build included); the tab's peak memory; the game's own work per frame
# (timed inside the page) over the menu, level 1 played by touch and its win.
#   bench/web.sh            BAY_BENCH_RUNS=N (default 3) fresh browsers each
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${BAY_BENCH_RUNS:-3}"
cache="${DOUBLOON_BAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/doubloon-bay-web}"
"$root/scripts/web.sh" build -DBAY_WEB_BENCH=ON >/dev/null
[ -d "$cache/node/node_modules" ] || "$root/scripts/web-test.sh" >/dev/null  # installs its node modules
work="$(mktemp -d)"
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
serve() {  # SITE NAME [BYTES_LOG]: starts a server; its URL goes to $work/NAME.url
  WEB_SERVE_BYTES_LOG="${3:-}" python3 "$root/scripts/web-serve.py" "$1" 0 >"$work/$2.url" &
  servers+=($!)
}
serve "$root/build-web/site" game "$work/bytes.log"
serve "$root/build-web/bench-site" bare
for _ in $(seq 100); do grep -qs http "$work/game.url" && grep -qs http "$work/bare.url" && break; sleep 0.1; done
game_url="$(grep -o 'http://[^ ]*' "$work/game.url")"
bare_url="$(grep -o 'http://[^ ]*' "$work/bare.url")"
NODE_PATH="$cache/node/node_modules" node "$root/bench/web/page_bench.js" "$game_url" "$bare_url" "$work/bytes.log" "$runs" |
  python3 -c '
import json, sys
r = json.load(sys.stdin)
w = r["frameWork"]
bare, bare2 = r["bareFirstFrameMs"], r["bareWebgl2FirstFrameMs"]
def against(ms): return "%.0f (%.2fx; %.2fx the WebGL 2 page)" % (ms, ms / bare, ms / bare2)
rows = [
  ("First drawn frame, bare SDL2 page, default context: WebGL 1 (ms)", "%.0f" % bare, "reference"),
  ("First drawn frame, bare SDL2 page, WebGL 2 as the game asks (ms)", "%.0f" % bare2, "reference"),
  ("First drawn frame, game, first visit (ms)", against(r["gameFirstFrameMs"]), "<= 1.5x the bare page"),
  ("First drawn frame, game, second visit (ms)", against(r["gameSecondVisitMs"]), "<= 1.5x the bare page"),
  ("Bytes sent for a first visit, gzip (MB)", "%.2f" % (r["firstVisitBytes"] / 1e6), "< 6"),
  ("Tab peak memory, renderer VmHWM (MB)", "%.0f (bare page %.0f)" % (r["tabPeakMb"], r["bareTabPeakMb"]), ""),
  ("GPU process peak, VmHWM (MB)", "%.0f" % r["gpuPeakMb"] if r["gpuPeakMb"] else "in the browser process", ""),
] + [
  ("Game work per frame, %s screen, mean / p99 / longest (ms)" % screen, "%.2f / %.2f / %.1f over %d frames" % (s["mean"], s["p99"], s["longest"], s["frames"]), "< 4 on every frame")
  for screen, s in w["screens"].items()
] + [
  ("Picture messages on the page, total / longest (ms)", "%.0f / %.1f" % (w["pictureMessagesMs"], w["pictureMessageLongestMs"]), "between frames"),
  ("Frames drawn / turns held for the graphics processor", "%d / %d" % (w["drawn"], w["heldForGpu"]), ""),
  ("First visit, each step of the start done at (ms)", ", ".join("%s %.0f" % (k, v) for k, v in r["firstVisitSteps"].items()), ""),
]
print("| Measure | Result | Goal |\n|---|---|---|")
for name, value, goal in rows: print("| %s | %s | %s |" % (name, value, goal))
print("(%d fresh browsers, medians; load average %.1f at the end)" % (r["runs"], __import__("os").getloadavg()[0]))
'
