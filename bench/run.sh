#!/usr/bin/env bash
# Runs every benchmark of the game against the bare SDL2 window built from bench/ in the same run,
# under a virtual X server of its own with Mesa's software GL, and prints the table with the goals:
# each figure as the median of the runs with their range (min-max), and a goal met only when the
# worst run meets it.
#
#   bench/run.sh [BUILD_DIR]                 (default build-bench; configured with BAY_BUILD_BENCH=ON)
#   BAY_BENCH_BEFORE=DIR bench/run.sh        adds a "before" column from a second build folder
#   BAY_BENCH_RUNS=N                         runs of each measurement (default 5)
#   BAY_BENCH_IDLE_SECONDS=S                 length of each idle measurement (default 10)
#   BAY_BENCH_SESSION=0                      leaves out the whole session in the window (some 25
#                                            minutes a build: bench/session_memory.sh)
#   BAY_BENCH_PARTS="starts rest ..."        only those parts: starts, play, rest, logic, headless,
#                                            saves, session, peers (default all)
#   BAY_BENCH_PEERS=1 | 0                    installs Debian's blockattack and gbrainy and measures
#                                            them beside the game | leaves them out (default: measured
#                                            when installed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
before="${BAY_BENCH_BEFORE:-}"
runs="${BAY_BENCH_RUNS:-5}"
idle_seconds="${BAY_BENCH_IDLE_SECONDS:-10}"
session="${BAY_BENCH_SESSION:-1}"
parts="${BAY_BENCH_PARTS:-all}"
# The peers: measured when installed; BAY_BENCH_PEERS=1 installs them first, 0 leaves them out.
peers="${BAY_BENCH_PEERS:-}"

need=()
for tool in Xvfb:xvfb xauth:xauth xrestop:xrestop xdotool:xdotool valgrind:valgrind; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || need+=("${tool#*:}")
done
for package in libbenchmark-dev libxdamage-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || need+=("$package")
done
extra=()
if [ "$peers" = 1 ]; then
  extra=(blockattack gbrainy)
  [ -x /usr/games/blockattack ] && [ -x /usr/games/gbrainy ] || need+=("${extra[@]}")
fi
if [ ${#need[@]} -gt 0 ]; then
  "$root/scripts/setup.sh" libbenchmark-dev libxdamage-dev xvfb xauth xrestop libgl1-mesa-dri xdotool valgrind "${extra[@]}"
fi
if [ ! -x "$build/bench/bench_first_paint" ] || [ ! -x "$build/doubloon-bay" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAY_BUILD_BENCH=ON -DBAY_BUILD_TESTS=OFF -DBAY_BUILD_TREE_CONTENT=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

work="$(mktemp -d "$build/bench-run.XXXXXX")"
xvfb_pid=""
background=""
load_pid=""
cleanup() {
  [ -n "$background" ] && kill "$background" 2>/dev/null && wait "$background" 2>/dev/null || true
  [ -n "$load_pid" ] && kill "$load_pid" 2>/dev/null && wait "$load_pid" 2>/dev/null || true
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

# The machine's load while the figures are taken: the 1-minute load average every 5 seconds.
(while :; do awk '{ print $1 }' /proc/loadavg >>"$work/load"; sleep 5; done) &
load_pid=$!

field() { awk -v k="$1" '$1 == k { print $2; exit }' "$2"; }
# A / B to three places; nothing when either is missing.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b != "" && b > 0) printf "%.3f", a / b }'; }
# Whether a part of the bench is to run: BAY_BENCH_PARTS lists them (all by default).
part() { case " $parts " in *" all "* | *" $1 "*) return 0 ;; *) return 1 ;; esac; }
# A sample of a figure: one value a line in $work/<tag>/<key>; nothing when the run gave none.
add() { # TAG KEY VALUE
  case "$3" in "" | n/a) return 0 ;; esac
  echo "$3" >>"$work/$1/$2"
}

# A settled menu (level 1 played) in a progress folder of its own.
# The game's window, once it is up (up to 10 s), made 700 x 1000 so every row draws the same size;
# `wid` is left naming it (empty when it never came), for the clicks that follow.
game_window_to_size() {
  wid=""
  for _ in $(seq 100); do
    wid="$(xdotool search --name "Doubloon Bay" 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] && xdotool windowsize "$wid" 700 1000 2>/dev/null || true
}

# A click on the menu's start button, where it stands in the window after game_window_to_size.
click_start_button() {
  [ -n "$wid" ] && xdotool mousemove --window "$wid" 350 792 click 1 2>/dev/null || true
}

settle() { # BUILD DIR
  "$1/doubloon-bay" --headless --seed 1 --lang en --data-dir "$2" --script "$root/bench/settled-menu.txt" >/dev/null 2>&1
}

# --- one build's figures, as samples in $work/<tag>/ ---
measure() { # TAG BUILD
  local tag="$1" b="$2" game="$2/doubloon-bay" launch="$2/bench/bench_launch"
  mkdir -p "$work/$tag"
  local data="$work/$tag-data"
  settle "$b" "$data"

  # The same-menu floor's frame: the game's first frame as it draws it (pictures, labels, fills),
  # recorded once from this build's game on the software renderer (the draws are the same on GL).
  local menu="$work/$tag-menu"
  mkdir -p "$menu"
  require_private_display
  XDG_CACHE_HOME="$work/$tag-record-cache" BAY_BENCH_RECORD_DIR="$menu" LD_PRELOAD="$build/bench/libbench_draw_recorder.so" \
    "$game" --renderer software --data-dir "$data" --screenshot "$work/shot.png" >/dev/null 2>&1 || true
  [ -s "$menu/draws.txt" ] || { echo "bench: the $tag game's first frame was not recorded" >&2; exit 1; }

  local i start r
  if part starts; then
    # First drawn frame and peak memory, on each renderer: the bare window, the same-menu floor and
    # the game, each on a fresh cache folder of its own (cold), then on the same folder again
    # (warm) and once more (third: Mesa's shader cache, in the same folder, holds the shaders only
    # from the second start on); the three programs start in turn at each step, and each ratio is
    # taken against the bare window and the floor of its own step. The bare window and the floor
    # are always this tree's programs, made with the renderer the game row uses.
    for i in $(seq "$runs"); do
      for r in gl software; do
        mkdir -p "$work/$tag-$r-bare-$i" "$work/$tag-$r-floor-$i" "$work/$tag-$r-game-$i"
        for start in cold warm third; do
          local bare_ms bare_kb floor_ms floor_kb ms kb
          require_private_display
          XDG_CACHE_HOME="$work/$tag-$r-bare-$i" "$launch" "$build/bench/bench_bare_window" --renderer "$r" --hold 0.5 \
            >"$work/bare.txt" 2>/dev/null || true
          bare_ms="$(field first-frame-ms "$work/bare.txt")" bare_kb="$(field peak-rss-kb "$work/bare.txt")"
          require_private_display
          XDG_CACHE_HOME="$work/$tag-$r-floor-$i" "$launch" "$build/bench/bench_bare_window" --renderer "$r" --menu "$menu" \
            --hold 0.5 >"$work/floor.txt" 2>/dev/null || true
          floor_ms="$(field first-frame-ms "$work/floor.txt")" floor_kb="$(field peak-rss-kb "$work/floor.txt")"
          require_private_display
          rm -f "$work/trace.txt"
          XDG_CACHE_HOME="$work/$tag-$r-game-$i" "$launch" "$game" --renderer "$r" --data-dir "$data" \
            --trace-frames "$work/trace.txt" --screenshot "$work/shot.png" >/dev/null 2>&1 || true
          ms="$(field first-frame-ms "$work/trace.txt")" kb="$(field peak-rss-kb "$work/trace.txt")"
          local k="$r-$start"
          add "$tag" "$k-bare-ms" "$bare_ms"
          add "$tag" "$k-floor-ms" "$floor_ms"
          add "$tag" "$k-game-ms" "$ms"
          add "$tag" "$k-bare-kb" "$bare_kb"
          add "$tag" "$k-floor-kb" "$floor_kb"
          add "$tag" "$k-game-kb" "$kb"
          add "$tag" "$k-ms-vs-bare" "$(ratio "$ms" "$bare_ms")"
          add "$tag" "$k-ms-vs-floor" "$(ratio "$ms" "$floor_ms")"
          add "$tag" "$k-kb-vs-bare" "$(ratio "$kb" "$bare_kb")"
          add "$tag" "$k-kb-vs-floor" "$(ratio "$kb" "$floor_kb")"
          # Where the time went: the steps both programs name (the game's trace, the floor's lines).
          local step
          for step in loaded sdl window renderer; do
            add "$tag" "$k-floor-step-$step" "$(awk -v s="$step" '$1 == "start" && $3 == s { print $2; exit }' "$work/floor.txt")"
            add "$tag" "$k-game-step-$step" "$(awk -v s="$step" '$1 == "start" && $3 == s { print $2; exit }' "$work/trace.txt")"
          done
        done
      done
      # For comparison: the bare window drawing one picture, on a fresh cache as the cold start is.
      mkdir -p "$work/$tag-picture-cache-$i"
      require_private_display
      XDG_CACHE_HOME="$work/$tag-picture-cache-$i" "$launch" "$build/bench/bench_bare_window" --renderer gl --picture \
        --hold 1 >"$work/picture.txt" 2>/dev/null || true
      add "$tag" picture-first-frame "$(field first-frame-ms "$work/picture.txt")"
      add "$tag" picture-rss "$(field peak-rss-kb "$work/picture.txt")"
    done
  fi

  # The longest frames at a level start and at a resize, and the peak memory while the bot plays
  # two levels in the window (a build without the bot starts level 1 from the menu itself).
  local has_bot=""
  "$game" --help 2>/dev/null | grep -q -- --autoplay && has_bot=1
  if part play; then
    for i in $(seq "$runs"); do
      local fresh="$work/$tag-fresh-$i"
      require_private_display
      if [ -n "$has_bot" ]; then
        "$game" --autoplay 2 --seed 3 --data-dir "$fresh" --trace-frames "$work/play.txt" >/dev/null 2>&1 &
      else
        settle "$b" "$fresh"
        "$game" --data-dir "$fresh" --trace-frames "$work/play.txt" >/dev/null 2>&1 &
      fi
      background=$!
      sleep 2
      game_window_to_size
      if [ -z "$has_bot" ]; then
        # Start the level by hand.
        sleep 1.5
        click_start_button
        sleep 4
        kill -TERM "$background" 2>/dev/null || true
      fi
      wait "$background" 2>/dev/null || true
      background=""
      local level_frame resize_frame
      read -r level_frame resize_frame < <(awk '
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
          print (gs ? lm : "n/a"), (rs ? rm : "n/a");
        }' "$work/play.txt")
      add "$tag" level-start-frame "$level_frame"
      add "$tag" resize-frame "$resize_frame"
      add "$tag" autoplay-window-rss "$(field peak-rss-kb "$work/play.txt")"
    done
  fi

  if part rest; then
    # At rest: CPU, wake-ups (of the main thread, and of every thread) and peak memory of the game
    # on a still menu, with its sound as the settled menu has it (the music playing) and with music
    # and effects switched off; and of the bare window and the floor holding their frames, on the
    # software renderer the game draws with here.
    idle() { # COMMAND...: prints "CPU% MAIN_WAKEUPS ALL_WAKEUPS PEAK_KB"
      "$@" >/dev/null 2>&1 &
      local pid=$!
      sleep 4
      all_switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
      local t0 s0 a0 t1 s1 a1
      t0="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
      s0="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")"
      a0="$(all_switches "$pid")"
      sleep "$idle_seconds"
      t1="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
      s1="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")"
      a1="$(all_switches "$pid")"
      local rss
      rss="$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      awk -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v s="$((s1 - s0))" -v a="$((a1 - a0))" -v w="$idle_seconds" \
        -v r="$rss" 'BEGIN { printf "%.2f %.1f %.1f %s\n", 100 * t / hz / w, s / w, a / w, r }'
    }
    local quiet="$work/$tag-quiet-data"
    rm -rf "$quiet"
    cp -r "$data" "$quiet"
    printf 'store set MusicEnabled int 0\nstore set SoundsEnabled int 0\n' >"$work/quiet.txt"
    "$game" --headless --seed 1 --lang en --data-dir "$quiet" --script "$work/quiet.txt" >/dev/null 2>&1
    local cpu wake all rss
    for i in $(seq "$runs"); do
      require_private_display
      read -r cpu wake all rss < <(idle "$game" --data-dir "$data")
      add "$tag" idle-cpu "$cpu"
      add "$tag" idle-wakeups "$wake"
      add "$tag" idle-wakeups-all "$all"
      add "$tag" menu-rss "$rss"
      require_private_display
      read -r cpu wake all rss < <(idle "$game" --data-dir "$quiet")
      add "$tag" quiet-cpu "$cpu"
      add "$tag" quiet-wakeups-all "$all"
      require_private_display
      read -r cpu wake all rss < <(idle "$build/bench/bench_bare_window" --renderer software --hold "$((idle_seconds + 10))")
      add "$tag" bare-cpu "$cpu"
      add "$tag" bare-wakeups "$all"
      add "$tag" bare-rss "$rss"
      add "$tag" menu-rss-ratio "$(ratio "$(tail -1 "$work/$tag/menu-rss")" "$rss")"
      require_private_display
      read -r cpu wake all rss < <(idle "$build/bench/bench_bare_window" --renderer software --menu "$menu" \
        --hold "$((idle_seconds + 10))")
      add "$tag" floor-cpu "$cpu"
      add "$tag" floor-wakeups "$all"
      add "$tag" floor-rss "$rss"
      add "$tag" menu-rss-vs-floor "$(ratio "$(tail -1 "$work/$tag/menu-rss")" "$rss")"
    done
    # The memory of the bot's game against the bare window's (the median of its runs).
    local bare_rss
    bare_rss="$(sort -g "$work/$tag/bare-rss" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
    if [ -f "$work/$tag/autoplay-window-rss" ]; then
      awk -v b="$bare_rss" '{ if (b > 0) printf "%.3f\n", $1 / b }' "$work/$tag/autoplay-window-rss" \
        >"$work/$tag/autoplay-window-rss-ratio"
    fi

    # The next click after a rest: with the music off the device rests 2 s after the last sound;
    # 4 s in, a click on the start button plays the click sound. From the frame that took the click
    # to SDL's first mix of the sound, against the same click with the device open (music on).
    if "$game" --help 2>/dev/null | grep -q -- --trace-frames; then
      printf 'store set MusicEnabled int 0\nstore set SoundsEnabled int 1\n' >"$work/clicks.txt"
      local clicks="$work/$tag-click-data"
      for i in $(seq "$runs"); do
        local how
        for how in rest open; do
          rm -rf "$clicks"
          cp -r "$data" "$clicks"
          [ "$how" = rest ] && "$game" --headless --seed 1 --lang en --data-dir "$clicks" --script "$work/clicks.txt" >/dev/null 2>&1
          require_private_display
          rm -f "$work/click.txt"
          "$game" --data-dir "$clicks" --trace-frames "$work/click.txt" >/dev/null 2>&1 &
          background=$!
          game_window_to_size
          sleep 4
          click_start_button
          sleep 1
          kill -TERM "$background" 2>/dev/null || true
          wait "$background" 2>/dev/null || true
          background=""
          # The click's frame is the first shown after the sound was asked for (its own).
          add "$tag" "click-$how-ms" "$(awk -v how="$how" '
            $1 == "sound-mix" && $4 == (how == "rest" ? "woke" : "open") && $2 > 3000 { mixed = $2; late = $3 }
            $1 == "frame" { f[++n] = $2 }
            END {
              if (!mixed) exit;
              start = 0;
              for (i = 1; i <= n; i++) if (f[i] <= mixed) start = f[i];
              if (start) printf "%.2f\n", mixed + late - start;
            }' "$work/click.txt")"
        done
      done
    fi
  fi

  # Game logic instructions per frame on each screen (headless, callgrind): the difference of a
  # long and a short stay on the screen, over the frames between them. The count is the same run
  # after run: measured once.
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
  if part logic; then
    add "$tag" menu-ir "$(per_frame 'wait 1\n' 'wait 1\nwait 10\n' 600)"
    local level_start='press Canvas/Main Panel/Start Button Panel/Start Button\nwait 3\n'
    add "$tag" game-ir "$(per_frame "$level_start" "${level_start}wait 10\n" 600)"
  fi

  # The whole game played headless by the bot; the start of a headless run (store, fonts, first
  # screen) alone, timed with an empty script, projects the levels to 72 when a build has fewer.
  if [ -n "$has_bot" ] && part headless; then
    : >"$work/empty.txt"
    local t0 t1 levels start_us
    for i in $(seq "$runs"); do
      t0="$(date +%s%N)"
      "$game" --headless --seed 7 --lang en --data-dir "$work/$tag-start-$i" --script "$work/empty.txt" >/dev/null 2>&1 || true
      t1="$(date +%s%N)"
      start_us=$(((t1 - t0) / 1000))
      add "$tag" headless-start-ms "$(awk -v u="$start_us" 'BEGIN { printf "%.0f", u / 1000 }')"
      t0="$(date +%s%N)"
      "$game" --headless --autoplay --seed 7 --lang en --data-dir "$work/$tag-auto-$i" >"$work/auto.txt" 2>&1 || true
      t1="$(date +%s%N)"
      levels="$(awk '/levels won/ { for (i = 1; i < NF; i++) if ($(i + 1) == "levels") print $i }' "$work/auto.txt" | tail -1)"
      echo "${levels:-0}" >"$work/$tag/autoplay-levels"
      add "$tag" autoplay-72-ms "$(awk -v u="$(((t1 - t0) / 1000))" -v s="$start_us" -v n="${levels:-0}" \
        'BEGIN { if (n > 0) printf "%.0f", (s + (u - s) / n * 72) / 1000 }')"
    done
  fi

  # Save latency of 1 and 30 keys, on the disk the bench runs from: one figure a repetition.
  if part saves; then
    BAY_BENCH_DIR="$work" "$b/bench/bench_store" --benchmark_format=csv --benchmark_repetitions="$runs" 2>/dev/null |
      awk -F, '/^"SaveKeys\/1\/[^"]*[0-9]"/ { printf "%.0f\n", $3 > "'"$work/$tag/save-1-us"'" }
               /^"SaveKeys\/30\/[^"]*[0-9]"/ { printf "%.0f\n", $3 > "'"$work/$tag/save-30-us"'" }'
  fi

  # Memory over a whole session in the window: every level played by the bot.
  if [ "$session" != 0 ] && [ -n "$has_bot" ] && part session; then
    BAY_BENCH_DISPLAY_READY=1 "$root/bench/session_memory.sh" "$b" >"$work/session.txt"
    local key
    for key in session-level3-rss-kb session-end-rss-kb session-max-rss-kb session-levels session-seconds; do
      add "$tag" "$key" "$(field "$key" "$work/session.txt")"
    done
  fi
}

measure after "$build"
[ -n "$before" ] && measure before "$before"

# The peers a player might run instead (Debian's blockattack and gbrainy), seen from the X server
# (bench_first_paint: the first drawing that leaves a picture in a window of theirs), beside the
# game seen the same way: cold on a fresh home folder, warm and third on it again; the third start
# then stays for the rest figures.
peer_programs=()
if [ "$peers" != 0 ] && part peers; then
  for p in blockattack gbrainy; do
    [ -x "/usr/games/$p" ] && peer_programs+=("$p")
  done
fi
if [ ${#peer_programs[@]} -gt 0 ]; then
  mkdir -p "$work/peers"
  for i in $(seq "$runs"); do
    for p in doubloon-bay "${peer_programs[@]}"; do
      home="$work/peer-home-$p-$i"
      mkdir -p "$home"
      for start in cold warm third; do
        hold=0.5 idle=0
        [ "$start" = third ] && hold=4 idle="$idle_seconds"
        if [ "$p" = doubloon-bay ]; then
          command=("$build/doubloon-bay" --data-dir "$work/after-data")
        else
          command=("/usr/games/$p")
        fi
        require_private_display
        HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" \
          timeout 120 "$build/bench/bench_first_paint" --hold "$hold" --idle "$idle" -- "${command[@]}" \
          >"$work/peer.txt" 2>/dev/null || true
        add peers "$p-$start-ms" "$(field first-paint-ms "$work/peer.txt")"
        add peers "$p-$start-kb" "$(field peak-rss-kb "$work/peer.txt")"
        if [ "$start" = third ]; then
          add peers "$p-idle-cpu" "$(field idle-cpu "$work/peer.txt")"
          add peers "$p-idle-wakeups" "$(field idle-wakeups "$work/peer.txt")"
        fi
      done
    done
  done
fi
kill "$load_pid" 2>/dev/null && wait "$load_pid" 2>/dev/null || true
load_pid=""

# --- the table ---
# "median min max count" of a figure's samples, times `scale`.
stats() { # TAG KEY [SCALE]
  local f="$work/$1/$2"
  [ -s "$f" ] || { echo "n/a"; return; }
  sort -g "$f" | awk -v k="${3:-1}" '{ v[NR] = $1 * k }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR], NR }'
}
# A cell: the median and, with more than one run, the range.
cell() { # TAG KEY FORMAT [SCALE] [SUFFIX]
  local s
  s="$(stats "$1" "$2" "${4:-1}")"
  [ "$s" = "n/a" ] && { echo "n/a"; return; }
  echo "$s" | awk -v f="$3" -v x="${5:-}" '{
    out = sprintf(f, $1) x;
    if ($4 > 1) out = out " (" sprintf(f, $2) "-" sprintf(f, $3) x ")";
    print out }'
}
# Met when the worst (largest) sample is at most `limit`.
met() { # TAG KEY LIMIT [SCALE]
  local s
  s="$(stats "$1" "$2" "${4:-1}")"
  [ "$s" = "n/a" ] && { echo "n/a"; return; }
  echo "$s" | awk -v l="$3" '{ print ($3 <= l ? "yes" : sprintf("no (worst %g)", $3)) }'
}
cols() { # LABEL AFTER BEFORE GOAL MET
  if [ -n "$before" ]; then printf '| %-44s | %-30s | %-30s | %-26s | %-16s |\n' "$1" "$3" "$2" "$4" "$5"
  else printf '| %-44s | %-30s | %-26s | %-16s |\n' "$1" "$2" "$4" "$5"; fi
}
dashes() { printf -- '-%.0s' $(seq "$1"); }
if [ -n "$before" ]; then
  cols "Measure" "after" "before" "Goal" "Met (worst run)"
  printf '|%s|%s|%s|%s|%s|\n' "$(dashes 46)" "$(dashes 32)" "$(dashes 32)" "$(dashes 28)" "$(dashes 18)"
else
  cols "Measure" "median (min-max)" "" "Goal" "Met (worst run)"
  printf '|%s|%s|%s|%s|\n' "$(dashes 46)" "$(dashes 32)" "$(dashes 28)" "$(dashes 18)"
fi
# A row of one figure: FORMAT and SCALE shape each tag's cell; LIMIT (optional) checks the goal.
row() { # LABEL KEY FORMAT SCALE SUFFIX GOAL [LIMIT]
  local m=""
  [ -n "${7:-}" ] && m="$(met after "$2" "$7" "$4")"
  cols "$1" "$(cell after "$2" "$3" "$4" "$5")" "$(cell before "$2" "$3" "$4" "$5")" "$6" "$m"
}
# A row of a time and its ratio to the bare window's of the same run.
ratio_row() { # LABEL KEY GOAL [LIMIT]
  local m="" a b
  [ -n "${4:-}" ] && m="$(met after "$2-ratio" "$4")"
  a="$(cell after "$2" "%.0f" 1 " ms"), $(cell after "$2-ratio" "%.2f" 1 x)"
  b="$(cell before "$2" "%.0f" 1 " ms"), $(cell before "$2-ratio" "%.2f" 1 x)"
  cols "$1" "$a" "$b" "$3" "$m"
}
rss_row() { # LABEL KEY GOAL [LIMIT]
  local m="" a b
  [ -n "${4:-}" ] && m="$(met after "$2-ratio" "$4")"
  a="$(cell after "$2" "%.0f" 0.0009765625 " MB")"
  b="$(cell before "$2" "%.0f" 0.0009765625 " MB")"
  [ -s "$work/after/$2-ratio" ] && a="$a, $(cell after "$2-ratio" "%.2f" 1 x)"
  [ -s "$work/before/$2-ratio" ] && b="$b, $(cell before "$2-ratio" "%.2f" 1 x)"
  cols "$1" "$a" "$b" "$3" "$m"
}
# The starts against the bare window and the floor: "game ms (range), N.NNx bare, N.NNx floor".
start_cell() { # TAG KEY UNIT SCALE
  [ -s "$work/$1/$2-game-$3" ] || { echo "n/a"; return; }
  local f="%.0f" x=" ms"
  [ "$3" = kb ] && x=" MB"
  echo "$(cell "$1" "$2-game-$3" "$f" "$4" "$x"), $(cell "$1" "$2-$3-vs-bare" "%.2f" 1 x) bare, $(cell "$1" "$2-$3-vs-floor" "%.2f" 1 x) floor"
}
refs_cell() { # TAG RENDERER WHO UNIT SCALE: the three starts' medians
  local out="" start v
  for start in cold warm third; do
    v="$(stats "$1" "$2-$start-$3-$4" "$5" | awk '{ print ($1 == "n/a" ? "n/a" : sprintf("%.0f", $1)) }')"
    out="$out${out:+ / }$v"
  done
  echo "$out"
}
for r in gl software; do
  cols "Bare window, $r: cold / warm / third (ms)" "$(refs_cell after "$r" bare ms 1)" "$(refs_cell before "$r" bare ms 1)" "reference" ""
  cols "Same-menu floor, $r: cold / warm / third (ms)" "$(refs_cell after "$r" floor ms 1)" "$(refs_cell before "$r" floor ms 1)" "reference" ""
  for start in cold warm third; do
    goal="(against both)" m=""
    if [ "$r" = gl ]; then
      goal="<= 1.1x floor"
      m="$(met after "$r-$start-ms-vs-floor" 1.1)"
    fi
    cols "First drawn frame, $r, $start" "$(start_cell after "$r-$start" ms 1)" "$(start_cell before "$r-$start" ms 1)" "$goal" "$m"
  done
done
# The steps of the third start, medians: when the libraries were loaded, SDL had started, the
# window was open, the renderer was ready and the first frame was shown.
steps_cell() { # TAG RENDERER WHO
  local out="" step v
  for step in step-loaded step-sdl step-window step-renderer ms; do
    v="$(stats "$1" "$2-third-$3-$step" | awk '{ print ($1 == "n/a" ? "n/a" : sprintf("%.0f", $1)) }')"
    out="$out${out:+ / }$v"
  done
  echo "$out"
}
for r in gl software; do
  for who in floor game; do
    cols "Steps, $r, third, $who: loaded/sdl/window/renderer/frame" "$(steps_cell after "$r" "$who")" \
      "$(steps_cell before "$r" "$who")" "(ms from the exec)" ""
  done
done
row "First frame, bare + 1 picture, gl (ms)" picture-first-frame "%.0f" 1 "" "(comparison, fresh cache)"
for r in gl software; do
  cols "Peak RSS, bare window, $r: cold / warm / third (MB)" "$(refs_cell after "$r" bare kb 0.0009765625)" \
    "$(refs_cell before "$r" bare kb 0.0009765625)" "reference" ""
  cols "Peak RSS, same-menu floor, $r: cold / warm / third (MB)" "$(refs_cell after "$r" floor kb 0.0009765625)" \
    "$(refs_cell before "$r" floor kb 0.0009765625)" "reference" ""
  for start in cold warm third; do
    cols "Peak RSS of the start, $r, $start" "$(start_cell after "$r-$start" kb 0.0009765625)" \
      "$(start_cell before "$r-$start" kb 0.0009765625)" "(against both)" ""
  done
done
row "Longest frame at a level start (ms)" level-start-frame "%.1f" 1 "" "<= 20 ms" 20
row "Longest frame at a resize (ms)" resize-frame "%.1f" 1 "" "<= 20 ms" 20
rss_row "Peak RSS, bare window at rest, software" bare-rss "reference"
rss_row "Peak RSS, same-menu floor at rest, software" floor-rss "reference"
rss_row "Peak RSS at the menu (vs bare)" menu-rss "<= 1.2x bare" 1.2
row "Peak RSS at the menu, times the floor's" menu-rss-vs-floor "%.2f" 1 "x" "(against the floor)"
rss_row "Peak RSS, 2 levels in the window (vs bare)" autoplay-window-rss "<= 1.2x bare" 1.2
rss_row "Peak RSS, bare window + 1 picture, gl" picture-rss "(comparison)"
row "Idle CPU, music playing, % of a core" idle-cpu "%.2f" 1 "" "as bare"
row "Idle CPU, sound off, % of a core" quiet-cpu "%.2f" 1 "" "0" 0
row "Idle CPU of the bare window / floor, % of a core" bare-cpu "%.2f" 1 "" "reference"
row "Wake-ups a second at rest, main thread" idle-wakeups "%.1f" 1 "" "0" 0
row "Wake-ups a second at rest, music playing, all threads" idle-wakeups-all "%.1f" 1 "" "(the music is mixed)"
row "Wake-ups a second at rest, sound off, all threads" quiet-wakeups-all "%.1f" 1 "" "0" 0
row "Wake-ups a second, bare window, all threads" bare-wakeups "%.1f" 1 "" "reference"
row "Wake-ups a second, same-menu floor, all threads" floor-wakeups "%.1f" 1 "" "reference"
row "Click to its first mix, device rested (ms)" click-rest-ms "%.1f" 1 "" "as with the device open"
row "Click to its first mix, device open (ms)" click-open-ms "%.1f" 1 "" "reference"
row "Instructions per frame, menu (callgrind)" menu-ir "%.0f" 1 "" "(game logic, headless)"
row "Instructions per frame, level (callgrind)" game-ir "%.0f" 1 "" "(game logic, headless)"
row "Headless start, no levels (ms)" headless-start-ms "%.0f" 1 "" ""
row "Headless autoplay, 72 levels (ms)" autoplay-72-ms "%.0f" 1 "" "< 1000 ms" 999
row "Save of 1 key (us)" save-1-us "%.0f" 1 "" ""
row "Save of 30 keys (us)" save-30-us "%.0f" 1 "" "< 300 us" 299
if [ -s "$work/after/session-end-rss-kb" ]; then
  session_cell() { # TAG
    [ -s "$work/$1/session-end-rss-kb" ] || { echo "n/a"; return; }
    awk -v a="$(cat "$work/$1/session-level3-rss-kb")" -v b="$(cat "$work/$1/session-end-rss-kb")" \
      'BEGIN { printf "%.1f -> %.1f MB (%+.1f)", a / 1024, b / 1024, (b - a) / 1024 }'
  }
  growth="$(awk -v a="$(cat "$work/after/session-level3-rss-kb")" -v b="$(cat "$work/after/session-end-rss-kb")" \
    'BEGIN { print ((b - a) / 1024 <= 5 ? "yes" : "no") }')"
  cols "Session in the window, RSS level 3 -> end" "$(session_cell after)" "$(session_cell before)" \
    "end <= level 3 + 5 MB" "$growth"
  row "Session in the window, largest RSS" session-max-rss-kb "%.1f" 0.0009765625 " MB" "(one session, $(cat "$work/after/session-levels") levels)"
fi
cols "Load during the run (1-min average)" "$(awk '{ print $1 }' "$work/load" | sort -g |
  awk '{ v[NR] = $1 } END { printf "%.2f (%.2f-%.2f)", v[int((NR + 1) / 2)], v[1], v[NR] }')" "" \
  "$(nproc) cores" ""
if [ -d "$work/peers" ]; then
  echo
  echo "The peers, seen from the X server (first drawing that leaves a picture; medians of $runs, range):"
  printf '| %-14s | %-22s | %-22s | %-22s | %-16s | %-14s | %-14s |\n' "program" "cold (ms)" "warm (ms)" "third (ms)" \
    "peak RSS (MB)" "CPU at rest" "wake-ups/s"
  printf '|%s|%s|%s|%s|%s|%s|%s|\n' "$(dashes 16)" "$(dashes 24)" "$(dashes 24)" "$(dashes 24)" "$(dashes 18)" \
    "$(dashes 16)" "$(dashes 16)"
  for p in doubloon-bay "${peer_programs[@]}"; do
    printf '| %-14s | %-22s | %-22s | %-22s | %-16s | %-14s | %-14s |\n' "$p" "$(cell peers "$p-cold-ms" "%.0f" 1)" \
      "$(cell peers "$p-warm-ms" "%.0f" 1)" "$(cell peers "$p-third-ms" "%.0f" 1)" \
      "$(cell peers "$p-third-kb" "%.0f" 0.0009765625)" "$(cell peers "$p-idle-cpu" "%.1f" 1 " %")" \
      "$(cell peers "$p-idle-wakeups" "%.0f" 1)"
  done
fi

