#!/usr/bin/env bash
# Installs what the game needs when it is missing, builds the game alone (the tests and their
# packages come with scripts/test.sh) and starts it. Arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --game
BAY_BUILD_TARGET=doubloon-bay "$root/scripts/build.sh" build
exec "$root/build/doubloon-bay" "$@"
