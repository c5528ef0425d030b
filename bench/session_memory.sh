#!/usr/bin/env bash
# The game's memory over a whole session in the window: the bot plays every level (--autoplay)
# from a fresh progress folder, and the game's resident memory is read from /proc/<pid>/status
# each time the bot reports a level won. Prints "name value" lines:
#
#   session-levels N           levels the bot won
#   session-level3-rss-kb KB   VmRSS when level 2 is reported won: the third level's start
#   session-end-rss-kb KB      VmRSS when the bot reports the end of its session
#   session-max-rss-kb KB      the largest of the samples
#   session-peak-rss-kb KB     the game's own VmHWM at its end (its frame trace)
#   session-seconds S          wall time of the session
#
# With $BAY_BENCH_SESSION_LOG set, each sample ("seconds rss-kb line") goes to that file too.
#
#   bench/session_memory.sh [BUILD_DIR]      (default build-bench)
#
# Run by bench/run.sh on its own display; alone it starts one (bench/xvfb.sh). Some 20-30 minutes:
# the bot plays in real time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
game="$build/doubloon-bay"
[ -x "$game" ] || { echo "bench: no game at $game (bench/run.sh builds it)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/bay-session.XXXXXX")"
xvfb_pid=""
game_pid=""
# shellcheck source=bench/xvfb.sh
. "$root/bench/xvfb.sh"
cleanup() {
  stop_started "$game_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${BAY_BENCH_DISPLAY_READY:-}" ]; then
  start_xvfb "$work"
fi
require_private_display
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" LIBGL_ALWAYS_SOFTWARE=1
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

mkfifo "$work/lines"
"$game" --autoplay --seed 7 --lang en --data-dir "$work/data" --trace-frames "$work/trace.txt" \
  >"$work/lines" 2>"$work/game.log" &
game_pid=$!
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null || true; }

t0="$(date +%s.%N)"
levels=0 level3="" end="" max=0
while IFS= read -r line; do
  kb="$(rss)"
  [ -n "$kb" ] || continue
  [ "$kb" -gt "$max" ] && max="$kb"
  [ -n "${BAY_BENCH_SESSION_LOG:-}" ] &&
    echo "$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') $kb $line" >>"$BAY_BENCH_SESSION_LOG"
  case "$line" in
    "level "*": won"*)
      levels=$((levels + 1))
      [ "$(echo "$line" | awk '{ print $2 }')" = 2 ] && level3="$kb"
      ;;
    "autoplay: "*" after level "* | "autoplay: "*"stuck"*) end="$kb" ;;
  esac
done <"$work/lines"
wait "$game_pid" || echo "bench: the session's game ended with status $?" >&2
game_pid=""
t1="$(date +%s.%N)"

echo "session-levels $levels"
echo "session-level3-rss-kb ${level3:-n/a}"
echo "session-end-rss-kb ${end:-n/a}"
echo "session-max-rss-kb $max"
echo "session-peak-rss-kb $(awk '$1 == "peak-rss-kb" { print $2 }' "$work/trace.txt" 2>/dev/null || echo n/a)"
echo "session-seconds $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", b - a }')"
