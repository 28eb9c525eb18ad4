#!/usr/bin/env bash
# Sets up a fresh machine (missing packages, a release build) and starts the game with game/ as its
# working folder. Quit the game with Left Alt + Escape.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh" game
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_TESTING=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target quorvel
cd "$root/game"
exec "$root/build/release/quorvel"
