#!/usr/bin/env bash
# Installs the Debian packages Doubloon Bay needs, when they are missing:
#   scripts/setup.sh --game       what building and playing the game needs (scripts/play.sh)
#   scripts/setup.sh              that and what the tests need (scripts/test.sh and the rest)
#   scripts/setup.sh --package    that and what the Debian package and its checks need
#   scripts/setup.sh --fuzz       the tests' needs and clang's fuzzing (scripts/fuzz.sh)
#   scripts/setup.sh --kill       the tests' needs and strace (scripts/killtest.sh)
#   scripts/setup.sh --ci         all of these and ccache (.ci/run, before its stages run side by side)
# Further package names on the command line are installed too (the proof tools' and the
# benchmarks' extra needs).
set -euo pipefail

group=test
case "${1:-}" in
  --game|--package|--fuzz|--kill|--ci) group="${1#--}"; shift ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev libsqlite3-dev libicu-dev libfontconfig-dev fonts-dejavu-core libcli11-dev
)
if [ "$group" != game ]; then
  packages+=(
    libgtest-dev libgmock-dev
    # Mesa's GL through EGL: the suite draws every screen on GL beside the software renderer
    libgl1-mesa-dri libegl-mesa0 libglx-mesa0
    vorbis-tools  # oggenc: tools/make_sounds.py writes the music with it
    # the generators and their regeneration check
    python3 git
    # the format check of changed lines (scripts/check-format.sh)
    clang-format
  )
fi
if [ "$group" = fuzz ] || [ "$group" = ci ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "$group" = kill ] || [ "$group" = ci ]; then
  packages+=(strace)
fi
if [ "$group" = ci ]; then
  packages+=(ccache)
fi
if [ "$group" = package ] || [ "$group" = ci ]; then
  packages+=(
    # the source package (debian/) and its checks; the menu entry and listing validators
    debhelper dpkg-dev lintian xz-utils file desktop-file-utils appstream
  )
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
