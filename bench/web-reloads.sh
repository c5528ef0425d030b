#!/usr/bin/env bash
# Reloads at random moments of play: the page reloaded or its tab killed (half each, at random)
# while the player moves the options' music slider, each move a save. Counts the damaged progress
# files and the saves lost, and fails when one was made more than half a second before its reload.
#   bench/web-reloads.sh     RELOADS=N (default 100), SEED=N (default: from the clock; printed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reloads="${RELOADS:-100}"
seed="${SEED:-$(( $(date +%s) % 100000 ))}"
cache="${DOUBLOON_BAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/doubloon-bay-web}"
"$root/scripts/web.sh" build >/dev/null
[ -d "$cache/node/node_modules" ] || "$root/scripts/web-test.sh" >/dev/null  # installs its node modules
work="$(mktemp -d)"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
python3 "$root/scripts/web-serve.py" "$root/build-web/site" 0 >"$work/url" &
server=$!
for _ in $(seq 100); do grep -qs http "$work/url" && break; sleep 0.1; done
url="$(grep -o 'http://[^ ]*' "$work/url")"
echo "web-reloads: $reloads reloads, seed $seed" >&2
status=0
NODE_PATH="$cache/node/node_modules" node "$root/bench/web/reloads_bench.js" "$url" "$reloads" "$seed" 2>"$work/log" >"$work/figures" || status=$?
[ "$status" -le 1 ] || { cat "$work/log" >&2; exit "$status"; }
python3 - "$work/figures" "$seed" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
rows = [
  ("Reloads (tab killed / reloaded)", "%d (%d / %d) in %.0f s" % (r["reloads"], r["killed"], r["reloaded"], r["seconds"]), "100"),
  ("Progress files damaged", "%d" % r["damaged"], "0"),
  ("Saves lost, all reloads", "%d" % r["lostSaves"], ""),
  ("Oldest save lost, before its reload (ms)", "%d" % r["longestLostMs"], "< 500"),
  ("Reloads that broke the rule", "%d" % len(r["problems"]), "0"),
]
print("| Measure | Result | Goal |\n|---|---|---|")
for name, value, goal in rows: print("| %s | %s | %s |" % (name, value, goal))
print("(seed %s)" % sys.argv[2])
for p in r["problems"]: print("- " + p)
PY
exit "$status"
