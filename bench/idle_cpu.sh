#!/usr/bin/env bash
# Idle CPU of the window build: the game's window under a virtual X server (Xvfb) showing a menu
# on which nothing moves, measured from /proc/<pid>/stat over a number of seconds.
#
#   bench/idle_cpu.sh [SECONDS]        (default 20; build folder from $BAY_BUILD_DIR, default build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
warmup="${BAY_BENCH_WARMUP:-4}"
build="${BAY_BUILD_DIR:-$root/build}"
game="$build/doubloon-bay"

for tool in Xvfb xauth xrestop; do
  command -v "$tool" >/dev/null 2>&1 || { "$root/scripts/setup.sh" xvfb xauth xrestop; break; }
done
if [ ! -x "$game" ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" "$(basename "$build")"
fi

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
# shellcheck source=bench/xvfb.sh
. "$root/bench/xvfb.sh"
cleanup() {
  stop_started "$game_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# A settled menu: the first game played headless on a fresh progress file.
"$game" --headless --seed 1 --lang en --data-dir "$work/data" --script "$root/bench/settled-menu.txt" >"$work/prepare.log" 2>&1 ||
  { echo "bench: preparing the progress file failed:"; cat "$work/prepare.log"; exit 1; }

start_xvfb "$work"

require_private_display
# The window keeps its place in the settings of the config folder: a temporary one here.
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_CONFIG_HOME="$work/config" "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
sleep "$warmup"
kill -0 "$game_pid" 2>/dev/null || { echo "bench: the game did not start:"; cat "$work/game.log"; exit 1; }

ticks="$(getconf CLK_TCK)"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$game_pid/status"; }
t0="$(cpu_ticks)"; s0="$(switches)"; w0="$(date +%s.%N)"
sleep "$seconds"
t1="$(cpu_ticks)"; s1="$(switches)"; w1="$(date +%s.%N)"

awk -v t="$((t1 - t0))" -v hz="$ticks" -v w0="$w0" -v w1="$w1" -v s="$((s1 - s0))" 'BEGIN {
  wall = w1 - w0; cpu = t / hz;
  printf "idle menu, %.1f s of wall time: %.2f s of CPU (%.2f%% of one core), %.1f wake-ups a second\n",
         wall, cpu, 100 * cpu / wall, s / wall
}'
