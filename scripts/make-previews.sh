#!/usr/bin/env bash
# Regenerates the whole-map pictures of the shipped levels (docs/map-N.png, one per level folder
# game/MAPS/N below 1000) with quorvel-preview.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_SDL=OFF \
      -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$build" --target quorvel-preview
for folder in "$root"/game/MAPS/*/; do
  map=$(basename "$folder")
  [[ "$map" =~ ^[0-9]+$ ]] && (( map < 1000 )) || continue
  "$build/tools/preview/quorvel-preview" "$root/game" "$map" --whole --size 1600x900 \
    --out "$root/docs/map-$map.png"
done
