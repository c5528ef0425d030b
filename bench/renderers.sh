#!/usr/bin/env bash
# The window's two renderers under a virtual X server with Mesa's software GL (llvmpipe): the first
# drawn frame (cold, warm and third start) and the peak memory with `--renderer gl`, `software`
# and the default (`auto`, left to the machine), beside a build from before the choice existed
# (its GL start) in the same run; then the game's own work in every frame of an autoplay in the
# window on each renderer, screen by screen (`--trace-frames`: from a frame's start to its
# picture shown).
#
#   bench/renderers.sh [BUILD_DIR]     (default build-bench; configured with BAY_BUILD_BENCH=ON)
#   BAY_BENCH_BEFORE=DIR               a build from before, started as it starts by default
#   BAY_BENCH_RUNS=N                   runs of each start (default 5, medians shown)
#   BAY_BENCH_LEVELS=N                 levels the bot plays for the frame figures (default 6)
#   BAY_BENCH_PLAYS=N                  runs of each autoplay, the builds taking turns (default 1)
#   BAY_BENCH_PARTS="starts play"      the parts to run (default both)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
before="${BAY_BENCH_BEFORE:-}"
runs="${BAY_BENCH_RUNS:-5}"
levels="${BAY_BENCH_LEVELS:-6}"
parts="${BAY_BENCH_PARTS:-starts play}"
part() { [[ " $parts " == *" $1 "* ]]; }

{ command -v Xvfb && command -v xauth && command -v xrestop && pkg-config --exists xdamage benchmark; } >/dev/null 2>&1 ||
  "$root/scripts/setup.sh" xvfb xauth xrestop libgl1-mesa-dri libxdamage-dev libbenchmark-dev
if [ ! -x "$build/bench/bench_launch" ] || [ ! -x "$build/doubloon-bay" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAY_BUILD_BENCH=ON -DBAY_BUILD_TESTS=OFF -DBAY_BUILD_TREE_CONTENT=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

work="$(mktemp -d "$build/bench-renderers.XXXXXX")"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=bench/xvfb.sh
. "$root/bench/xvfb.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=dummy
launch="$build/bench/bench_launch"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
field() { awk -v k="$1" '$1 == k { print $2; exit }' "$2"; }

# Each configuration: a tag, the program, its arguments, and whether Mesa is told to draw in
# software (as bench/run.sh does for GL, so that a machine with a GPU measures llvmpipe too; the
# default start is left to find out for itself).
configs=()
[ -n "$before" ] && configs+=("today-gl|$before/doubloon-bay||1")
configs+=("gl|$build/doubloon-bay|--renderer gl|1" "software|$build/doubloon-bay|--renderer software|"
  "auto|$build/doubloon-bay||")

"$build/doubloon-bay" --headless --seed 1 --lang en --data-dir "$work/data" --script "$root/bench/settled-menu.txt" >/dev/null 2>&1

start() { # TAG GAME ARGS SOFTWARE CACHE: prints "FIRST_FRAME_MS PEAK_RSS_KB"
  local tag="$1" game="$2" args="$3" software="$4" cache="$5"
  rm -f "$work/trace.txt"
  local env=(env -u LIBGL_ALWAYS_SOFTWARE XDG_CACHE_HOME="$cache" XDG_CONFIG_HOME="$work/$tag-config")
  [ -n "$software" ] && env+=(LIBGL_ALWAYS_SOFTWARE=1)
  # shellcheck disable=SC2086
  "${env[@]}" "$launch" "$game" --data-dir "$work/data" --trace-frames "$work/trace.txt" \
    --screenshot "$work/shot.png" $args >/dev/null 2>&1 || true
  [ -s "$work/trace.txt" ] || { echo "bench: $tag did not start" >&2; exit 1; }
  echo "$(field first-frame-ms "$work/trace.txt") $(field peak-rss-kb "$work/trace.txt")"
}

if part starts; then
for i in $(seq "$runs"); do
  for c in "${configs[@]}"; do
    IFS='|' read -r tag game args software <<<"$c"
    cache="$work/$tag-cache-$i"
    mkdir -p "$cache"
    for when in cold warm third; do
      echo "$when $(start "$tag" "$game" "$args" "$software" "$cache")" >>"$work/$tag.starts"
    done
    # The choice as the last start traced it.
    grep -m2 -E '^(renderer-choice|gl-renderer) ' "$work/trace.txt" >"$work/$tag.choice" || true
  done
done

pick() { awk -v w="$1" -v f="$2" '$1 == w { print $f }' "$work/$3.starts" | median; }
ref_cold="$(pick cold 2 "${configs[0]%%|*}")"
ref_warm="$(pick warm 2 "${configs[0]%%|*}")"
ref_third="$(pick third 2 "${configs[0]%%|*}")"
ref_rss="$(pick warm 3 "${configs[0]%%|*}")"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.2fx", a / b }'; }
echo "First drawn frame (ms, median of $runs) and peak memory, against ${configs[0]%%|*}:"
printf '| %-10s | %-15s | %-15s | %-15s | %-15s |\n' "renderer" "cold" "warm" "third" "peak RSS"
printf '|%s|%s|%s|%s|%s|\n' "------------" "-----------------" "-----------------" "-----------------" "-----------------"
for c in "${configs[@]}"; do
  tag="${c%%|*}"
  cold="$(pick cold 2 "$tag")" warm="$(pick warm 2 "$tag")" third="$(pick third 2 "$tag")" rss="$(pick warm 3 "$tag")"
  printf '| %-10s | %-15s | %-15s | %-15s | %-15s |\n' "$tag" "$cold, $(ratio "$cold" "$ref_cold")" \
    "$warm, $(ratio "$warm" "$ref_warm")" "$third, $(ratio "$third" "$ref_third")" \
    "$(awk -v k="$rss" 'BEGIN { printf "%.0f MB", k / 1024 }'), $(ratio "$rss" "$ref_rss")"
done
echo
for c in "${configs[@]}"; do
  tag="${c%%|*}"
  echo "$tag: $(tr '\n' ';' <"$work/$tag.choice")"
done
fi

# The game's own work per frame while the bot plays in the window (it never lets the loop sleep),
# per screen: frames, median, 99th percentile and longest, and the frames over 8 ms, of the wall
# time from a frame's start to its picture shown and of the main thread's own processor time in
# it (what the wall time holds beyond that, the thread waited or was not running: the machine's
# load, the X server); with the process's processor time and peak memory over the runs. With a
# build from before, it plays on the software renderer too, the builds taking turns, each
# `BAY_BENCH_PLAYS` times (default 1).
if part play; then
plays="${BAY_BENCH_PLAYS:-1}"
play_configs=()
[ -n "$before" ] && play_configs+=("before-sw|$before/doubloon-bay|--renderer software|")
for c in "${configs[@]}"; do [ "${c%%|*}" != today-gl ] && play_configs+=("$c"); done
: >"$work/loads.txt"
for i in $(seq "$plays"); do
  for c in "${play_configs[@]}"; do
    IFS='|' read -r tag game args software <<<"$c"
    env=(env -u LIBGL_ALWAYS_SOFTWARE XDG_CACHE_HOME="$work/$tag-play-cache" XDG_CONFIG_HOME="$work/$tag-config")
    [ -n "$software" ] && env+=(LIBGL_ALWAYS_SOFTWARE=1)
    rm -rf "$work/play-data" "$work/play.txt"
    cut -d' ' -f1 /proc/loadavg >>"$work/loads.txt"
    # shellcheck disable=SC2086
    /usr/bin/time -f "%U %S %e" -o "$work/time.txt" "${env[@]}" "$game" --autoplay "$levels" --seed 3 \
      --data-dir "$work/play-data" --trace-frames "$work/play.txt" $args >/dev/null 2>&1 || true
    cat "$work/time.txt" >>"$work/$tag.time"
    awk '$1 == "peak-rss-kb" { print $2 }' "$work/play.txt" >>"$work/$tag.rss"
    grep '^frame ' "$work/play.txt" >>"$work/$tag.frames" || true
  done
done
cut -d' ' -f1 /proc/loadavg >>"$work/loads.txt"
# FIELD of the frames of TAG on SCREEN, sorted; "n/a" where the trace has no such field.
column() { awk -v s="$2" -v f="$3" '$1 == "frame" && $4 == s { print (NF >= f ? $f : "n/a") }' "$work/$1.frames" | sort -g; }
# "MEDIAN P99 LONGEST OVER_8" of sorted values.
summary() {
  awk '{ v[NR] = $1; if ($1 == "n/a") na = 1; else if ($1 > 8) over++ }
    END {
      if (NR == 0 || na) { print "n/a n/a n/a n/a"; exit }
      p = int(NR * 0.99); if (p < 1) p = 1;
      printf "%.2f %.2f %.2f %d\n", v[int((NR + 1) / 2)], v[p], v[NR], over
    }'
}
echo
echo "Work per frame, autoplay of $levels levels in the window, $plays run(s) of each (ms; wall: from a frame's"
echo "start to its picture shown; thread: the main thread's processor time in it):"
printf '| %-10s | %-6s | %-6s | %-31s | %-31s | %-10s | %-8s |\n' "renderer" "screen" "frames" \
  "wall: median / p99 / max / > 8" "thread: median / p99 / max / > 8" "CPU" "peak RSS"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "------------" "--------" "--------" "---------------------------------" \
  "---------------------------------" "------------" "----------"
for c in "${play_configs[@]}"; do
  tag="${c%%|*}"
  cpu="$(awk '{ cpu += $1 + $2; wall += $3 } END { printf "%.0f %% core", 100 * cpu / wall }' "$work/$tag.time")"
  rss="$(sort -g "$work/$tag.rss" | tail -1 | awk '{ printf "%.0f MB", $1 / 1024 }')"
  for screen in Menu Game; do
    frames="$(column "$tag" "$screen" 3 | wc -l)"
    [ "$frames" -gt 0 ] || continue
    read -r wm wp wl wo <<<"$(column "$tag" "$screen" 3 | summary)"
    read -r tm tp tl to <<<"$(column "$tag" "$screen" 8 | summary)"
    printf '| %-10s | %-6s | %-6s | %-31s | %-31s | %-10s | %-8s |\n' "$tag" "$screen" "$frames" \
      "$wm / $wp / $wl / $wo" "$tm / $tp / $tl / $to" "$cpu" "$rss"
  done
done
echo "1-minute load average over the runs: $(sort -g "$work/loads.txt" | head -1) to $(sort -g "$work/loads.txt" | tail -1)"
fi
