#!/usr/bin/env bash
# The kill test: plays headless and kills the game with SIGKILL at a random moment, then checks that
# the progress a new start finds is one of the states the run had saved (or the empty start): never
# a torn or half-written save. Usage: scripts/killtest.sh [KILLS] [SEED]   (defaults: 1000, 1)
# The game plays its autoplay bot when it has one, else the scenario of a first level.
# Then --import is killed at each step in turn that changes the folder (every rename, link and
# unlink it makes, by strace's fault injection): a new start must find the old progress or the
# imported one, whole, and never none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-1000}"; seed="${2:-1}"
"$root/scripts/setup.sh" --kill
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

# --- imports killed at every step ---
seeded() {  # a progress folder at the given level
  rm -rf "$1"; mkdir -p "$1"
  printf 'store set Level int %s\nstore set Coins int %s\n' "$2" "$3" |
    "$game" --headless --script - --data-dir "$1" >/dev/null 2>&1
}
seeded "$work/old" 5 120
old_state="$("$game" --print-store --data-dir "$work/old")"
seeded "$work/new" 13 198
"$game" --export "$work/carried.db" --data-dir "$work/new" >/dev/null
new_state="$("$game" --print-store --data-dir "$work/new")"
# strace counts each system call apart: the Nth call of one kind, for every kind and every N.
import_kills=0; import_bad=0
for call in rename renameat renameat2 link linkat unlink unlinkat; do
  for (( nth = 1; nth <= 50; nth++ )); do
    rm -rf "$work/data"; cp -a "$work/old" "$work/data"
    set +e
    strace -f -qq -o /dev/null -e trace="$call" -e inject="$call":signal=KILL:when="$nth" \
      "$game" --import "$work/carried.db" --data-dir "$work/data" >/dev/null 2>&1
    rc=$?
    set -e
    state="$("$game" --print-store --data-dir "$work/data" 2>"$work/err")" || state="(no store: $(cat "$work/err"))"
    if [ "$rc" -eq 0 ]; then  # fewer calls of this kind than N: the import ran to its end
      [ "$state" = "$new_state" ] || {
        import_bad=$(( import_bad + 1 )); echo "killtest: an import that ran to its end did not take" >&2; }
      break
    fi
    import_kills=$(( import_kills + 1 ))
    if [ "$state" != "$old_state" ] && [ "$state" != "$new_state" ]; then
      import_bad=$(( import_bad + 1 ))
      echo "import killed at its $call number $nth: a new start finds neither the old nor the new progress:" >&2
      echo "  ${state:-(an empty store)}" >&2
    fi
  done
done
echo "killtest: $import_kills imports killed, each at one of its renames, links or unlinks: $import_bad bad stores"
[ "$bad" -eq 0 ] && [ "$import_bad" -eq 0 ]
