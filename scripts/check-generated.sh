#!/usr/bin/env bash
# Regenerates the generated content (pictures, sounds, level templates and their pictures, the
# balance table, the Debian changelog) in a scratch copy of the tree and fails when a committed
# file differs from what its generator writes now, when a generator writes a file that is not
# committed, or when one is gone.
# Usage: scripts/check-generated.sh [TREE [SCRATCH]]   (default: this checkout; the regenerated
# copy goes to a temporary folder, removed at the end, or to SCRATCH, which is kept)
set -euo pipefail
tree="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
if [ -n "${2:-}" ]; then
  scratch="$2"
  rm -rf "$scratch"
  mkdir -p "$scratch"
else
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
fi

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

# Against the copied tree: files changed or deleted, then files written that git does not have.
# A new file that the tree holds, as written, but git does not track was made by its generator and
# not added yet; any other new file is output that was never committed.
edited="$(git -C "$scratch" diff --name-status)"
unadded=""
uncommitted=""
while IFS= read -r -d '' file; do
  if [ -f "$tree/$file" ] && cmp -s "$tree/$file" "$scratch/$file"; then
    unadded+="  $file"$'\n'
  else
    uncommitted+="new	$file"$'\n'
  fi
done < <(git -C "$scratch" ls-files -z --others)

if [ -z "$edited$unadded$uncommitted" ]; then
  echo "check-generated: every generated file matches its generator"
  exit 0
fi
if [ -n "$edited$uncommitted" ]; then
  echo "check-generated: these files are not what their generators write:" >&2
  printf '%s' "${edited:+$edited$'\n'}$uncommitted" >&2
  echo "check-generated: change the generator in tools/ and run it (tools/make_art.py, tools/make_sounds.py," >&2
  echo "  tools/make_levels.py, tools/balance.py, tools/debian_changelog.py), then commit its output; do not edit generated files." >&2
fi
if [ -n "$unadded" ]; then
  echo "check-generated: these files are as their generator writes them, but git does not have them yet (git add them):" >&2
  printf '%s' "$unadded" >&2
fi
exit 1
