#!/usr/bin/env bash
# Runs every benchmark of the game against the bare SDL2 window built from bench/ in the same run,
# under a virtual X server with Mesa's software GL, and prints the table with the goals.
#
#   bench/run.sh [BUILD_DIR]                 (default build-bench; configured with BAY_BUILD_BENCH=ON)
#   BAY_BENCH_BEFORE=DIR bench/run.sh        adds a "before" column from a second build folder
#   BAY_BENCH_RUNS=N                         runs of each timed start (default 5, the median is shown)
#   BAY_BENCH_IDLE_SECONDS=S                 length of the idle measurement (default 10)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
before="${BAY_BENCH_BEFORE:-}"
runs="${BAY_BENCH_RUNS:-5}"
idle_seconds="${BAY_BENCH_IDLE_SECONDS:-10}"

need=()
for tool in Xvfb:xvfb xdotool:xdotool valgrind:valgrind; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || need+=("${tool#*:}")
done
if [ ${#need[@]} -gt 0 ] || ! dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "ok installed"; then
  "$root/scripts/setup.sh" libbenchmark-dev xvfb xauth libgl1-mesa-dri xdotool valgrind
fi
if [ ! -x "$build/bench/bench_bare_window" ] || [ ! -x "$build/doubloon-bay" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAY_BUILD_BENCH=ON -DBAY_BUILD_TESTS=OFF -DBAY_BUILD_TREE_CONTENT=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

work="$(mktemp -d "$build/bench-run.XXXXXX")"
xvfb_pid=""
background=""
cleanup() {
  [ -n "$background" ] && kill "$background" 2>/dev/null && wait "$background" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=bench/xvfb.sh
. "$root/bench/xvfb.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# The window's kept place and size live in a folder of the run's own, not the user's.
export XDG_CONFIG_HOME="$work/config"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
field() { awk -v k="$1" '$1 == k { print $2; exit }' "$2"; }

# A settled menu (level 1 played) in a progress folder of its own.
settle() { # BUILD DIR
  "$1/doubloon-bay" --headless --seed 1 --lang en --data-dir "$2" --script "$root/bench/settled-menu.txt" >/dev/null 2>&1
}

# --- one build's figures, as "name value" lines in $work/<tag>.txt ---
measure() { # TAG BUILD
  local tag="$1" b="$2" out="$work/$1.txt" game="$2/doubloon-bay" launch="$2/bench/bench_launch"
  : >"$out"
  local data="$work/$tag-data"
  settle "$b" "$data"

  # First drawn frame: the bare window, the game on a fresh cache folder (cold), then on the same
  # folder again (warm) and once more (third: Mesa's shader cache, in the same folder, holds the
  # shaders only from the second start on), interleaved run by run.
  local i bare=() cold=() warm=() third=() picture=() picture_rss=()
  for i in $(seq "$runs"); do
    bare+=("$("$launch" "$b/bench/bench_bare_window" | awk '$1 == "first-frame-ms" { print $2 }')")
    # For comparison: the bare window drawing one picture, on a fresh cache as the cold start is
    # (always this tree's program: a build from before it may not know --picture).
    mkdir -p "$work/$tag-picture-cache-$i"
    XDG_CACHE_HOME="$work/$tag-picture-cache-$i" "$launch" "$build/bench/bench_bare_window" --picture --hold 1 \
      >"$work/picture.txt" 2>/dev/null || true
    picture+=("$(field first-frame-ms "$work/picture.txt")")
    picture_rss+=("$(field peak-rss-kb "$work/picture.txt")")
    local cache="$work/$tag-cache-$i"
    mkdir -p "$cache"
    XDG_CACHE_HOME="$cache" "$launch" "$game" --data-dir "$data" --trace-frames "$work/trace.txt" \
      --screenshot "$work/shot.png" >/dev/null 2>&1 || true
    cold+=("$(field first-frame-ms "$work/trace.txt")")
    XDG_CACHE_HOME="$cache" "$launch" "$game" --data-dir "$data" --trace-frames "$work/trace.txt" \
      --screenshot "$work/shot.png" >/dev/null 2>&1 || true
    warm+=("$(field first-frame-ms "$work/trace.txt")")
    XDG_CACHE_HOME="$cache" "$launch" "$game" --data-dir "$data" --trace-frames "$work/trace.txt" \
      --screenshot "$work/shot.png" >/dev/null 2>&1 || true
    third+=("$(field first-frame-ms "$work/trace.txt")")
  done
  echo "bare-first-frame $(printf '%s\n' "${bare[@]}" | median)" >>"$out"
  echo "picture-first-frame $(printf '%s\n' "${picture[@]}" | median)" >>"$out"
  echo "picture-rss $(printf '%s\n' "${picture_rss[@]}" | median)" >>"$out"
  echo "cold-first-frame $(printf '%s\n' "${cold[@]}" | median)" >>"$out"
  echo "warm-first-frame $(printf '%s\n' "${warm[@]}" | median)" >>"$out"
  echo "third-first-frame $(printf '%s\n' "${third[@]}" | median)" >>"$out"

  # The longest frames at a level start and at a resize, and the peak memory while the bot plays
  # two levels in the window (a build without the bot starts level 1 from the menu itself).
  local fresh="$work/$tag-fresh"
  if "$game" --help 2>/dev/null | grep -q -- --autoplay; then
    "$game" --autoplay 2 --seed 3 --data-dir "$fresh" --trace-frames "$work/play.txt" >/dev/null 2>&1 &
  else
    settle "$b" "$fresh"
    "$game" --data-dir "$fresh" --trace-frames "$work/play.txt" >/dev/null 2>&1 &
  fi
  background=$!
  local wid=""
  for _ in $(seq 100); do
    wid="$(xdotool search --name "Doubloon Bay" 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  sleep 2
  [ -n "$wid" ] && xdotool windowsize "$wid" 700 1000 2>/dev/null || true
  if ! "$game" --help 2>/dev/null | grep -q -- --autoplay; then
    # Start the level by hand: the start button's place in the window after the resize.
    sleep 1.5
    [ -n "$wid" ] && xdotool mousemove --window "$wid" 350 792 click 1 2>/dev/null || true
    sleep 4
    kill -TERM "$background" 2>/dev/null || true
  fi
  wait "$background" 2>/dev/null || true
  background=""
  awk '
    $1 == "frame" { n++; t[n] = $2; len[n] = $3; screen[n] = $4; size[n] = $5 }
    END {
      for (i = 2; i <= n; i++) {
        if (!gs && screen[i] == "Game" && screen[i - 1] != "Game") gs = t[i];
        if (!rs && size[i] != size[i - 1]) rs = t[i];
      }
      for (i = 1; i <= n; i++) {
        if (gs && t[i] >= gs - 100 && t[i] <= gs + 1500 && len[i] > lm) lm = len[i];
        if (rs && t[i] >= rs - 100 && t[i] <= rs + 1000 && len[i] > rm) rm = len[i];
      }
      print "level-start-frame " (gs ? lm : "n/a");
      print "resize-frame " (rs ? rm : "n/a");
    }' "$work/play.txt" >>"$out"
  echo "autoplay-window-rss $(field peak-rss-kb "$work/play.txt")" >>"$out"

  # Idle: CPU, wake-ups and peak memory of the game on a still menu and of the bare window.
  idle() { # COMMAND...
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 4
    local t0 s0 t1 s1
    t0="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
    s0="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")"
    sleep "$idle_seconds"
    t1="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
    s1="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")"
    local rss
    rss="$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v s="$((s1 - s0))" -v w="$idle_seconds" -v r="$rss" \
      'BEGIN { printf "%.2f %.1f %s\n", 100 * t / hz / w, s / w, r }'
  }
  read -r cpu wake rss < <(idle "$game" --data-dir "$data")
  read -r bcpu bwake brss < <(idle "$b/bench/bench_bare_window" --hold "$((idle_seconds + 10))")
  printf 'idle-cpu %s\nidle-wakeups %s\nmenu-rss %s\nbare-cpu %s\nbare-wakeups %s\nbare-rss %s\n' \
    "$cpu" "$wake" "$rss" "$bcpu" "$bwake" "$brss" >>"$out"

  # Game logic instructions per frame on each screen (headless, callgrind): the difference of a
  # long and a short stay on the screen, over the frames between them.
  per_frame() { # SCRIPT_SHORT SCRIPT_LONG FRAMES
    local ir=()
    local s
    for s in "$1" "$2"; do
      rm -rf "$work/cg-data"
      cp -r "$data" "$work/cg-data"
      printf '%b' "$s" >"$work/cg.txt"
      valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" --toggle-collect='*Application::Frame*' \
        "$game" --headless --seed 1 --lang en --data-dir "$work/cg-data" --script "$work/cg.txt" >/dev/null 2>&1 || true
      ir+=("$(awk '/^(summary|totals):/ { print $2; exit }' "$work/cg.out")")
    done
    awk -v a="${ir[0]}" -v b="${ir[1]}" -v f="$3" 'BEGIN { printf "%.0f\n", (b - a) / f }'
  }
  echo "menu-ir $(per_frame 'wait 1\n' 'wait 1\nwait 10\n' 600)" >>"$out"
  local start='press Canvas/Main Panel/Start Button Panel/Start Button\nwait 3\n'
  echo "game-ir $(per_frame "$start" "${start}wait 10\n" 600)" >>"$out"

  # The whole game played headless by the bot, median of the runs.
  if "$game" --help 2>/dev/null | grep -q -- --autoplay; then
    local times=() levels=0
    for i in $(seq "$runs"); do
      local t0 t1
      t0="$(date +%s%N)"
      "$game" --headless --autoplay --seed 7 --lang en --data-dir "$work/$tag-auto-$i" >"$work/auto.txt" 2>&1 || true
      t1="$(date +%s%N)"
      times+=("$(((t1 - t0) / 1000))")
      levels="$(awk '/levels won/ { for (i = 1; i < NF; i++) if ($(i + 1) == "levels") print $i }' "$work/auto.txt" | tail -1)"
    done
    # The start of a headless run (store, fonts, first screen) is paid once, the levels each.
    local starts=()
    : >"$work/empty.txt"
    for i in $(seq "$runs"); do
      local t0 t1
      t0="$(date +%s%N)"
      "$game" --headless --seed 7 --lang en --data-dir "$work/$tag-start-$i" --script "$work/empty.txt" >/dev/null 2>&1 || true
      t1="$(date +%s%N)"
      starts+=("$(((t1 - t0) / 1000))")
    done
    local us start
    us="$(printf '%s\n' "${times[@]}" | median)"
    start="$(printf '%s\n' "${starts[@]}" | median)"
    echo "autoplay-ms $(awk -v u="$us" 'BEGIN { printf "%.0f", u / 1000 }')" >>"$out"
    echo "autoplay-levels ${levels:-0}" >>"$out"
    echo "headless-start-ms $(awk -v u="$start" 'BEGIN { printf "%.0f", u / 1000 }')" >>"$out"
    echo "autoplay-72-ms $(awk -v u="$us" -v s="$start" -v n="${levels:-0}" \
      'BEGIN { if (n > 0) printf "%.0f", (s + (u - s) / n * 72) / 1000; else print "n/a" }')" >>"$out"
  fi

  # Save latency of 1 and 30 keys, on the disk the bench runs from.
  BAY_BENCH_DIR="$work" "$b/bench/bench_store" --benchmark_format=csv 2>/dev/null |
    awk -F, '/SaveKeys\/1\// { printf "save-1-us %.0f\n", $3 } /SaveKeys\/30\// { printf "save-30-us %.0f\n", $3 }' >>"$out"
}

measure after "$build"
[ -n "$before" ] && measure before "$before"

# --- the table ---
get() { [ -f "$work/$1.txt" ] && awk -v k="$2" '$1 == k { print $2; exit }' "$work/$1.txt" || true; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.2fx", a / b }'; }
row() { # LABEL AFTER BEFORE GOAL
  if [ -n "$before" ]; then printf '| %-44s | %-16s | %-16s | %-28s |\n' "$1" "$3" "$2" "$4"
  else printf '| %-44s | %-16s | %-28s |\n' "$1" "$2" "$4"; fi
}
if [ -n "$before" ]; then
  row "Measure" "after" "before" "Goal"
  printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..46})" "$(printf -- '-%.0s' {1..18})" "$(printf -- '-%.0s' {1..18})" "$(printf -- '-%.0s' {1..30})"
else
  row "Measure" "value" "" "Goal"
  printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..46})" "$(printf -- '-%.0s' {1..18})" "$(printf -- '-%.0s' {1..30})"
fi
both() { # LABEL KEY GOAL [REFKEY]
  local a b
  if [ -n "${4:-}" ]; then
    a="$(get after "$2") ms, $(ratio "$(get after "$2")" "$(get after "$4")")"
    b="$(get before "$2") ms, $(ratio "$(get before "$2")" "$(get before "$4")")"
  else
    a="$(get after "$2")"
    b="$(get before "$2")"
  fi
  row "$1" "$a" "${b:-n/a}" "$3"
}
both "First drawn frame, bare window (ms)" bare-first-frame "reference"
both "First drawn frame, cold cache (vs bare)" cold-first-frame "<= 1.25x bare" bare-first-frame
both "First drawn frame, warm cache (vs bare)" warm-first-frame "<= 1.25x bare" bare-first-frame
both "First drawn frame, third start (vs bare)" third-first-frame "(the driver's cache full)" bare-first-frame
both "First frame, bare + 1 picture (vs bare)" picture-first-frame "(comparison, fresh cache)" bare-first-frame
both "Longest frame at a level start (ms)" level-start-frame "<= 20 ms"
both "Longest frame at a resize (ms)" resize-frame "<= 20 ms"
rss_row() { # LABEL KEY REF GOAL
  local a b
  a="$(awk -v k="$(get after "$2")" 'BEGIN { if (k == "") print "n/a"; else printf "%.0f MB", k / 1024 }'), $(ratio "$(get after "$2")" "$(get after "$3")")"
  b="$(awk -v k="$(get before "$2")" 'BEGIN { if (k == "") print "n/a"; else printf "%.0f MB", k / 1024 }'), $(ratio "$(get before "$2")" "$(get before "$3")")"
  row "$1" "$a" "$b" "$4"
}
rss_row "Peak RSS, bare window" bare-rss bare-rss "reference"
rss_row "Peak RSS at the menu (vs bare)" menu-rss bare-rss "<= 1.2x bare"
rss_row "Peak RSS, autoplay in the window (vs bare)" autoplay-window-rss bare-rss "<= 1.2x bare"
rss_row "Peak RSS, bare window + 1 picture (vs bare)" picture-rss bare-rss "(comparison)"
row "Idle CPU, % of a core (bare)" "$(get after idle-cpu) ($(get after bare-cpu))" "$(get before idle-cpu) ($(get before bare-cpu))" "as bare"
row "Wake-ups a second at rest (bare)" "$(get after idle-wakeups) ($(get after bare-wakeups))" "$(get before idle-wakeups) ($(get before bare-wakeups))" "0"
both "Instructions per frame, menu (callgrind)" menu-ir "(game logic, headless)"
both "Instructions per frame, level (callgrind)" game-ir "(game logic, headless)"
before_auto="$(get before autoplay-ms)"
row "Headless autoplay, all levels (ms)" "$(get after autoplay-ms) ($(get after autoplay-levels) levels)" "${before_auto:-n/a}" ""
both "Headless start, no levels (ms)" headless-start-ms ""
both "Headless autoplay, 72 levels (ms, projected)" autoplay-72-ms "< 1000 ms"
both "Save of 1 key (us)" save-1-us ""
both "Save of 30 keys (us)" save-30-us "< 300 us"
