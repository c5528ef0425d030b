#!/usr/bin/env bash
# The kill test: plays headless and kills the game with SIGKILL at a random moment, then checks that
# the progress a new start finds is one of the states the run had saved (or the empty start): never
# a torn or half-written save. Usage: scripts/killtest.sh [KILLS] [SEED]   (defaults: 1000, 1)
# The game plays its autoplay bot when it has one, else the scenario of a first level.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-1000}"; seed="${2:-1}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build >/dev/null
game="$root/build/doubloon-bay"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if "$game" --help | grep -q -- '--autoplay'; then
  play=(--headless --autoplay)
else
  play=(--headless --script "$root/bench/settled-menu.txt")
fi

# How long one whole run lasts here, so that the kills spread over it.
start=$(date +%s%N)
"$game" "${play[@]}" --seed 1 --data-dir "$work/timing" >/dev/null 2>&1 || true
span_ms=$(( ( $(date +%s%N) - start ) / 1000000 * 11 / 10 + 1 ))

RANDOM=$seed
inflight=0; finished=0; bad=0
for (( i = 1; i <= kills; i++ )); do
  data="$work/data"; journal="$work/journal"
  rm -rf "$data" "$journal"; mkdir -p "$data"; : >"$journal"
  "$game" "${play[@]}" --seed "$i" --data-dir "$data" --save-journal "$journal" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from at once to a little past the end of a run.
  ms=$(( (RANDOM * 32768 + RANDOM) % span_ms ))
  sleep "$(( ms / 1000 )).$(printf '%03d' $(( ms % 1000 )))"
  if kill -9 "$pid" 2>/dev/null; then inflight=$(( inflight + 1 )); else finished=$(( finished + 1 )); fi
  wait "$pid" 2>/dev/null || true
  state="$("$game" --print-store --data-dir "$data" 2>"$work/err")" || {
    bad=$(( bad + 1 )); echo "kill $i: the store did not open: $(cat "$work/err")" >&2; continue; }
  if [ -n "$state" ] && ! grep -qxF -- "$state" "$journal"; then
    bad=$(( bad + 1 ))
    echo "kill $i (seed $i): the store holds a state the run never saved:" >&2
    echo "  $state" >&2
  fi
done
echo "killtest: $kills runs, $inflight killed while playing, $finished had ended, $bad bad stores"
[ "$bad" -eq 0 ]
