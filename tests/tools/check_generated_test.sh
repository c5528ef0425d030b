#!/usr/bin/env bash
# The regeneration check catches a hand-edited generated file, and the generators leave a
# picture made by hand alone. Usage: check_generated_test.sh <source tree>
set -euo pipefail
src="$(cd "$1" && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

(cd "$src" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$tree"
git -C "$tree" init -q
# A designer's own picture beside the generated ones, and a generated picture touched by hand.
cp "$tree/content/Sprites/UI/coin.svg" "$tree/content/Sprites/UI/hand_made.svg"
printf '<!-- touched by hand -->\n' >> "$tree/content/Sprites/UI/star.svg"
git -C "$tree" add -A

if out="$("$src/scripts/check-generated.sh" "$tree" 2>&1)"; then
  echo "FAIL: the check passed a hand-edited generated file" >&2
  echo "$out" >&2
  exit 1
fi
grep -q "content/Sprites/UI/star.svg" <<<"$out" || { echo "FAIL: the check does not name the edited file" >&2; echo "$out" >&2; exit 1; }
if grep -q "hand_made" <<<"$out"; then
  echo "FAIL: regenerating touched a picture no generator owns" >&2
  echo "$out" >&2
  exit 1
fi
echo "the check names the hand-edited file and leaves the hand-made picture"
