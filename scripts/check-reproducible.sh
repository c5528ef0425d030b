#!/usr/bin/env bash
# Builds the Debian packages a second time, in another folder, and fails unless every file the
# build makes (the .deb, its debug symbols, the source package) is byte-identical to those of the
# first build. Usage: scripts/check-reproducible.sh [FIRST_BUILD_FOLDER [SECOND_BUILD_FOLDER]]
# (default: build-deb, as scripts/package.sh leaves it; it is built first when it holds no package).
# A second folder given that holds a package already is compared as it is: .ci/run builds both
# at once, the second without running the test suite again (DEB_BUILD_OPTIONS=nocheck), which
# also shows that the suite's run leaves nothing in the package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
first="${1:-build-deb}"
again="${2:-$first-again}"
ls "$root/$first"/doubloon-bay_*.deb >/dev/null 2>&1 || "$root/scripts/package.sh" "$first" >/dev/null
if [ -z "${2:-}" ] || ! ls "$root/$again"/doubloon-bay_*.deb >/dev/null 2>&1; then
  "$root/scripts/package.sh" "$again" >/dev/null 2>&1
fi
status=0
for made in "$root/$first"/*.deb "$root/$first"/*.dsc "$root/$first"/*.tar.xz; do
  name="$(basename "$made")"
  if cmp -s "$made" "$root/$again/$name"; then
    echo "reproducible: $name $(sha256sum <"$made" | cut -c1-16) in both builds"
  else
    echo "reproducible: $name differs between $first and $again" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && rm -rf "$root/$again"
exit $status
