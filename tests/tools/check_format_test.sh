#!/usr/bin/env bash
# The format check looks at the lines a change touches: a badly laid out new line fails it, naming
# its file, while an old file's own layout elsewhere and a generator's output pass.
# Usage: check_format_test.sh <source tree>
set -euo pipefail
src="$(cd "$1" && pwd)"
repo="$(mktemp -d)"
trap 'rm -rf "$repo"' EXIT
mkdir -p "$repo/scripts" "$repo/src" "$repo/tools/manifests"
cp "$src/scripts/check-format.sh" "$repo/scripts/"
cp "$src/.clang-format" "$repo/"
cd "$repo"
git init -q -b main
git config user.email ci@example.org
git config user.name CI
# An old file laid out its own way, and a file a generator writes.
printf 'int Old()   {\n  return 1;\n}\n' >src/old.cpp
printf 'int Made() { return 2; }\n' >src/made.cpp
echo src/made.cpp >tools/manifests/make_code.txt
git add -A
git commit -qm base
git checkout -q -b change

fail() { echo "FAIL: $1" >&2; echo "$out" >&2; exit 1; }
# Well laid out lines added to the old file: its old lines are not the change's.
printf '\nint New() { return 3; }\n' >>src/old.cpp
printf 'int Made()   {  return 2; }\n' >src/made.cpp
git commit -qam "good lines"
out="$(scripts/check-format.sh 2>&1)" || fail "well laid out changed lines failed the check"

# A badly laid out changed line fails the check on the branch, and against the commit before on main.
printf 'int Bad( int a ){return a;}\n' >>src/old.cpp
git commit -qam "a bad line"
if out="$(scripts/check-format.sh 2>&1)"; then fail "a badly laid out changed line passed"; fi
grep -q "int Bad(int a) { return a; }" <<<"$out" || fail "the check does not show the line laid out"
grep -qE "^[-+]int Old" <<<"$out" && fail "the check asks to lay out a line the change did not touch"
git checkout -q main
git merge -q --ff-only change
if out="$(scripts/check-format.sh 2>&1)"; then fail "on main, the last commit's bad line passed"; fi
echo "the check fails the badly laid out changed line alone"
