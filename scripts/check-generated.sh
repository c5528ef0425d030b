#!/usr/bin/env bash
# Regenerates the generated content (pictures, sounds, level templates and their pictures, the
# balance table, the Debian changelog) in a scratch copy of the tree and fails when a committed
# file differs from what its generator writes now, when a generator writes a file that is not
# committed, or when one is gone. Usage: scripts/check-generated.sh [tree]   (default: this checkout)
set -euo pipefail
tree="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The tracked files as they stand in the tree, in a repository of their own.
(cd "$tree" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$scratch"
git -C "$scratch" init -q
git -C "$scratch" add -A

cd "$scratch"
python3 tools/make_art.py >/dev/null
python3 tools/make_sounds.py >/dev/null
python3 tools/make_levels.py >/dev/null
python3 tools/balance.py >/dev/null
python3 tools/debian_changelog.py >/dev/null

# Against the copied tree: files changed or deleted, then files written that were not there.
changes="$(git -C "$scratch" diff --name-status; git -C "$scratch" ls-files --others | sed 's/^/new\t/')"
if [ -n "$changes" ]; then
  echo "check-generated: these files are not what their generators write:" >&2
  echo "$changes" >&2
  echo "check-generated: change the generator in tools/ and run it (tools/make_art.py, tools/make_sounds.py," >&2
  echo "  tools/make_levels.py, tools/balance.py, tools/debian_changelog.py), then commit its output; do not edit generated files." >&2
  exit 1
fi
echo "check-generated: every generated file matches its generator"
