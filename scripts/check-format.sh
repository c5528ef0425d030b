#!/usr/bin/env bash
# Checks the layout of the C++ lines a change touches against .clang-format, leaving the lines it
# does not touch as they are (some older files keep a layout of their own). The change is the
# working tree against where it left main (main, else origin/main), or against the commit before
# when that is the same commit. Files a generator writes (tools/manifests) are the generator's.
# Usage: scripts/check-format.sh [BASE]   (BASE: a commit to compare with instead)
# Prints the reformatting clang-format asks for and fails when there is any.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
command -v git-clang-format >/dev/null 2>&1 || {
  echo "check-format: git-clang-format is missing (scripts/setup.sh installs clang-format)" >&2; exit 1; }

base="${1:-}"
if [ -z "$base" ]; then
  for ref in main origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      base="$(git merge-base HEAD "$ref" || true)"
      break
    fi
  done
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base="$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)"
  fi
  if [ -z "$base" ]; then
    echo "check-format: no earlier commit to compare with; nothing to check"
    exit 0
  fi
fi

# The C++ files the change touches, less those a generator owns.
mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h' |
  grep -vxF -f <(cat tools/manifests/*.txt 2>/dev/null; echo) || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ lines changed since $(git rev-parse --short "$base")"
  exit 0
fi
out="$(git clang-format --quiet --diff --extensions cpp,h "$base" -- "${files[@]}")"
if [ -n "$out" ]; then
  echo "$out"
  echo "check-format: the lines above, changed since $(git rev-parse --short "$base"), are not laid out as" \
    ".clang-format says; 'git clang-format $(git rev-parse --short "$base")' lays them out" >&2
  exit 1
fi
echo "check-format: the ${#files[@]} C++ files changed since $(git rev-parse --short "$base") are laid out as .clang-format says, on every changed line"
