#!/usr/bin/env bash
# The regeneration check on a copy of the tree with a generated picture touched by hand, a
# designer's own picture and sound beside the generated ones and a generated picture that git does
# not have yet: the check names the edit as an edit and the new picture as one to add, leaves the hand-made
# one alone, and finds nothing else. Nothing else means that every other generated file of the
# tree matches its generator, so this one regeneration is also the tree's own check.
# Usage: check_generated_test.sh <source tree>
set -euo pipefail
src="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree"

(cd "$src" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$tree"
git -C "$tree" init -q
cp "$tree/content/Sprites/UI/coin.svg" "$tree/content/Sprites/UI/hand_made.svg"
cp "$tree/content/Sounds/click.wav" "$tree/content/Sounds/hand_made.wav"
printf '<!-- touched by hand -->\n' >> "$tree/content/Sprites/UI/star.svg"
git -C "$tree" add -A
git -C "$tree" rm -q --cached content/Sprites/UI/coin.svg

fail() { echo "FAIL: $1" >&2; echo "$out" >&2; exit 1; }
if out="$("$src/scripts/check-generated.sh" "$tree" "$work/regenerated" 2>&1)"; then
  fail "the check passed a hand-edited generated file"
fi
expected="check-generated: these files are not what their generators write:
M	content/Sprites/UI/star.svg
check-generated: change the generator in tools/ and run it (tools/make_art.py, tools/make_sounds.py,
  tools/make_levels.py, tools/balance.py, tools/debian_changelog.py), then commit its output; do not edit generated files.
check-generated: these files are as their generator writes them, but git does not have them yet (git add them):
  content/Sprites/UI/coin.svg"
if [ "$out" != "$expected" ]; then
  grep -q "content/Sprites/UI/star.svg" <<<"$out" || fail "the check does not name the edited file"
  ! grep -q "hand_made" <<<"$out" || fail "regenerating touched a picture or sound no generator owns"
  grep -q "git add them" <<<"$out" && grep -q "coin.svg" <<<"$out" ||
    fail "the check does not tell a generated picture that git lacks from a hand edit"
  fail "the check found more than the test's changes: the other files above are not what their generators write"
fi
# The edited picture itself, as its generator writes it, is the one committed.
cmp -s "$src/content/Sprites/UI/star.svg" "$work/regenerated/content/Sprites/UI/star.svg" ||
  { out="content/Sprites/UI/star.svg"; fail "this file is not what its generator writes:"; }
echo "the check names the hand edit and the picture to add, leaves the hand-made one, and finds nothing else"
