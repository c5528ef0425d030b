#!/usr/bin/env bash
# Remakes the screenshots of the software-centre listing (docs/screenshots/*.png) with the headless
# game: a first game from an empty progress file, with a fixed seed. The pictures are committed;
# run this again after a change to the screens they show. Usage: scripts/screenshots.sh [GAME]
# (default: build/doubloon-bay).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/doubloon-bay}"
out="$root/docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$game" --headless --seed 1 --lang en --data-dir "$data" --script - >/dev/null <<SCRIPT
press Canvas/New Message Panel/Message Button
wait 1.5
press Canvas/Message Panel/Image Panel/Message 1/Instructions Panel/Close Button
press Canvas/Message Panel/Close Button
wait 2
press Canvas/Game Panel/Level 1/Difference 1/Left Spot
wait 0.5
press Canvas/Game Panel/Level 1/Difference 2/Right Spot
wait 1
screenshot '$out/level.png'
press Canvas/Game Panel/Level 1/Difference 3/Left Spot
wait 8
screenshot '$out/reward.png'
press Canvas/Winner Panel/Panel/Take Button
wait 1
screenshot '$out/menu.png'
SCRIPT
echo "screenshots: written to docs/screenshots"
