#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (tests/fuzz) and runs each for a fixed time on a corpus
# seeded from the game's own files. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# FUZZ_RUNS=N runs each target N inputs from a fixed seed instead, the same inputs every time (CI).
# Findings (crash-*, leak-*, timeout-*) land in build-fuzz/findings/<target>/; the corpora grow in
# build-fuzz/corpus/<target>/ and are reused by the next run. Exits 1 when any target found something.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"; shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(template screen clip text_table scenario svg pixel_cache settings progress)

"$root/scripts/setup.sh" --fuzz
build="$root/build-fuzz"
# BAY_JOBS=N: N compiles, and N targets fuzzing, at a time (default: one a core).
jobs="${BAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBAY_FUZZ=ON -DBAY_WERROR=ON -DBAY_BUILD_DESKTOP=OFF -DBAY_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

seed() {  # the game's own files of each kind
  case "$1" in
    template) find "$root/content/Prefabs" -name '*.xml' ;;
    screen) find "$root/content/Scenes" -name '*.xml' ;;
    clip) find "$root/content/Animations" -name '*.xml' ;;
    text_table) find "$root/content/Localization" -name '*.xml' ;;
    scenario) find "$root/tests" "$root/bench" \( -name '*.txt' -o -name '*.scenario' \) ;;
    # The game's pictures, each after two bytes of its box (the target reads the box from them).
    svg) find "$root/content/Sprites" -name '*.svg' -size -60k ;;
    # Files the game itself wrote: cache entries, settings, progress files (tests/fuzz/seeds).
    pixel_cache|settings|progress) find "$root/tests/fuzz/seeds/$1" -type f ;;
  esac
}
# The svg target's input starts with its box: the seeds get one of 64 x 64.
prefix() { if [ "$1" = svg ]; then printf '\077\077'; fi; }

# The targets write their inputs to files (progress files, caches, settings) and SQLite syncs them
# to disk: on a memory file system, when there is one, the same inputs run many times faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR="$(mktemp -d /dev/shm/bay-fuzz.XXXXXX)"
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
if [ -n "${FUZZ_RUNS:-}" ]; then budget=(-runs="$FUZZ_RUNS" -seed=1); else budget=(-max_total_time="$seconds"); fi
# One target's run; its exit status lands beside its log.
fuzz_one() {
  local t="$1" corpus="$build/corpus/$1" findings="$build/findings/$1" log="$build/findings/$1.log"
  set +e
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp" \
    "$build/fuzz_$t" "${budget[@]}" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
  echo $? >"$log.status"
}

for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"; findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  rm -f "$build/findings/$t.log.status"
  seed "$t" | while read -r f; do
    { prefix "$t"; cat "$f"; } >"$corpus/seed-$(echo "${f#"$root"/}" | tr ' /' '__')"
  done
done
# Each target fuzzes on one core: several run side by side.
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

status=0
printf '%-11s %12s %10s %9s\n' target executions corpus findings
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"; findings="$build/findings/$t"; log="$build/findings/$t.log"
  rc="$(cat "$log.status" 2>/dev/null || echo "?")"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  [ -n "$execs" ] || execs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  found=$(find "$findings" -maxdepth 1 -type f | wc -l)
  printf '%-11s %12s %10s %9s\n' "$t" "${execs:-?}" "$(ls "$corpus" | wc -l)" "$found"
  if [ "$rc" != 0 ] || [ "$found" -ne 0 ]; then
    status=1
    echo "fuzz: $t found a problem; see $log and $findings" >&2
    grep -m 5 -E 'ERROR|SUMMARY|runtime error' "$log" >&2 || true
  fi
done
exit $status
