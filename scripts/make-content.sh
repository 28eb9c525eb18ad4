#!/usr/bin/env bash
# Regenerates the demo game's content in game/ and its application icons in dist/icons/ from the
# text sources in tools/contentgen/source/: builds the generator, clears the generated folders and
# writes them anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/contentgen"

# The generator links the content checker, and so the engine on its headless backend.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_SDL=OFF \
      -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$build" --target contentgen
for folder in ANIM FONT GFX MAPS SOUND; do
  rm -rf "${root:?}/game/$folder"
done
rm -rf "$root/dist/icons"
rm -f "$root/game/CORE/ini.crc" "$root/game/CORE/codecs.crc" "$root/game/CORE/errorcodes.crc" \
      "$root/game/CORE/copyright"
"$build/tools/contentgen/contentgen" "$root/tools/contentgen/source" "$root/game" "$root/dist/icons"
