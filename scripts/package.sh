#!/usr/bin/env bash
# Builds the Debian source and binary packages (debian/) the way Debian does, from a clean tree:
# the files git tracks, as they stand in this checkout, are copied into a folder of their own
# under build-deb/ (or the folder given), with the upstream tarball beside it, and
# `dpkg-buildpackage -us -uc` builds there, running the test suite and the installed-tree check.
# Then lintian checks the result (--pedantic; docs/packaging.md explains what it still reports).
# Prints the path of the .deb on its last line. DEB_BUILD_OPTIONS is passed on (nocheck...);
# BAY_JOBS=N compiles N at a time (default: one a core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/${1:-build-deb}"
"$root/scripts/setup.sh" --package >&2

cd "$root"
version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
upstream="${version%-*}"
# One date for everything made here: the release's, as dpkg-buildpackage takes it too.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l debian/changelog -S Timestamp)"
export SOURCE_DATE_EPOCH
rm -rf "$out"
mkdir -p "$out/doubloon-bay-$upstream"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$out/doubloon-bay-$upstream"

# The upstream tarball: the same tree without debian/, packed the same way every time.
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  --exclude="doubloon-bay-$upstream/debian" -C "$out" -cf - "doubloon-bay-$upstream" |
  xz -6 -T1 >"$out/doubloon-bay_$upstream.orig.tar.xz"

cd "$out/doubloon-bay-$upstream"
DEB_BUILD_OPTIONS="parallel=${BAY_JOBS:-$(nproc 2>/dev/null || echo 2)} ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc >"$out/build.log" 2>&1 || {
  tail -n 100 "$out/build.log" >&2
  echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
cd "$out"
changes="$(ls doubloon-bay_"$version"_*.changes)"
echo "package: lintian --pedantic $changes" >&2
# Errors fail the build; docs/packaging.md explains the warnings and notes that stay.
lintian --pedantic --info --display-experimental "$changes" >&2
ls "$out"/doubloon-bay_"$version"_*.deb
