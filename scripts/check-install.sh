#!/usr/bin/env bash
# Checks the installed game the way a player's machine gets it, from a Release build folder
# (default: build-release) and, when given, a Debian package (scripts/package.sh prints its path):
#   1. installs it under a temporary DESTDIR with prefix /usr, validates the desktop entry and the
#      AppStream listing, and runs the installed program headless with a screenshot;
#   2. moves the installed tree to another folder and runs it again;
#   3. for the .deb: shows its fields and files, unpacks it into a folder of its own and runs
#      the game from there.
# Usage: scripts/check-install.sh [BUILD_FOLDER] [DEB]
# Nothing is installed on this machine itself. Needs desktop-file-utils and appstream.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-release}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "check-install: $*" >&2; exit 1; }

# Runs the game under PREFIX headless with a fresh progress file and checks its first screen.
run_game() {
  local prefix="$1" name="$2"
  local shot="$work/$name.png" data="$work/data-$name"
  # No content override: the program must find its own content beside itself.
  env -u DOUBLOON_BAY_CONTENT -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
    "$prefix/bin/doubloon-bay" --headless --lang en --seed 1 --data-dir "$data" --screenshot "$shot" \
    </dev/null >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; fail "$name: the game did not start"; }
  grep -q "Screen loaded: Menu" "$work/$name.log" || { cat "$work/$name.log" >&2; fail "$name: no menu"; }
  file "$shot" | grep -q "PNG image data, 1080 x 1920" || fail "$name: no 1080x1920 screenshot"
  # A blank screen packs into a few kilobytes; the menu's pictures take far more.
  [ "$(stat -c %s "$shot")" -gt 100000 ] || fail "$name: the screenshot is nearly empty"
  echo "check-install: $name: the game started from $prefix and saved its menu ($(stat -c %s "$shot") bytes)"
}

echo "check-install: staged install"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
for f in bin/doubloon-bay share/doubloon-bay/Scenes/Menu.xml; do
  [ -e "$usr/$f" ] || fail "missing $f"
done
# Every content file the game may read, and only those: the designers' notes stay behind.
diff <(cd "$root/content" && find . -type f ! -name README.md | sort) \
  <(cd "$usr/share/doubloon-bay" && find . -type f | sort) || fail "the installed content differs from content/"
desktop=("$usr"/share/applications/*.desktop)
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
[ -f "${desktop[0]}" ] || fail "no desktop entry"
[ -f "${metainfo[0]}" ] || fail "no AppStream listing"
id="$(basename "${desktop[0]}" .desktop)"
[ -f "$usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no icon $id.svg"
grep -qx "Icon=$id" "${desktop[0]}" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" \
  || fail "the AppStream listing launches another desktop entry"
desktop-file-validate "${desktop[0]}"
appstreamcli validate --no-net --explain "${metainfo[0]}"
run_game "$usr" staged

echo "check-install: the installed tree moved to another folder"
mkdir -p "$work/elsewhere/games"
mv "$usr" "$work/elsewhere/games/doubloon-bay"
run_game "$work/elsewhere/games/doubloon-bay" moved
# Without its content beside it, it says where it looked instead of starting.
mv "$work/elsewhere/games/doubloon-bay/share/doubloon-bay" "$work/elsewhere/content-aside"
if env -u DOUBLOON_BAY_CONTENT "$work/elsewhere/games/doubloon-bay/bin/doubloon-bay" --headless \
  --data-dir "$work/data-none" --screenshot "$work/none.png" </dev/null >"$work/none.log" 2>&1; then
  fail "the game started without its content"
fi
grep -q "no game content found" "$work/none.log" || { cat "$work/none.log" >&2; fail "no message for missing content"; }

deb="${2:-}"
if [ -n "$deb" ]; then
  echo "check-install: package $(basename "$deb")"
  dpkg-deb --field "$deb" Package Version Section Depends Recommends
  dpkg-deb --field "$deb" Section | grep -qx games || fail "the package is not in section games"
  dpkg-deb --field "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "the package does not depend on SDL2"
  dpkg-deb --contents "$deb" >"$work/contents.txt"
  grep -q " ./usr/games/doubloon-bay$" "$work/contents.txt" || fail "the program is not in /usr/games"
  dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | grep -v '^./usr/share/doubloon-bay/' || true
  echo "      and $(dpkg-deb --contents "$deb" | grep -c '^-.*./usr/share/doubloon-bay/') content files under ./usr/share/doubloon-bay/"
  dpkg-deb -x "$deb" "$work/unpacked"
  "$root/debian/tests/installed-game" "$work/unpacked/usr/games/doubloon-bay"
fi
echo "check-install: all good"
