#!/usr/bin/env bash
# The long monkey run: random player actions over both screens with the game's promises checked
# after every event (tests/monkey). Usage: scripts/monkey.sh [EVENTS] [FIRST_SEED] [SEEDS]
# Defaults: 1,000,000 events spread over 10 seeds from seed 1. A failure names its seed and event;
# `build/bay_monkey --seed S --events E --verbose` replays it action by action.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
events="${1:-1000000}"; first="${2:-1}"; seeds="${3:-10}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build >/dev/null
per=$(( events / seeds ))
failed=0
for (( s = first; s < first + seeds; s++ )); do
  if ! "$root/build/bay_monkey" --seed "$s" --events "$per"; then
    failed=$(( failed + 1 ))
    echo "replay: $root/build/bay_monkey --seed $s --events $per --verbose" >&2
  fi
done
echo "monkey: $(( per * seeds )) events over $seeds seeds, $failed failed"
[ "$failed" -eq 0 ]
