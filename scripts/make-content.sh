#!/usr/bin/env bash
# Regenerates the demo game's content in game/ and its application icons in dist/icons/ from the
# text sources in tools/contentgen/source/: builds the generator, clears the generated folders and
# writes them anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/contentgen"

cmake -S "$root/tools/contentgen" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
for folder in ANIM FONT GFX MAPS SOUND; do
  rm -rf "${root:?}/game/$folder"
done
rm -rf "$root/dist/icons"
rm -f "$root/game/CORE/ini.crc" "$root/game/CORE/codecs.crc" "$root/game/CORE/errorcodes.crc" \
      "$root/game/CORE/copyright"
"$build/contentgen" "$root/tools/contentgen/source" "$root/game" "$root/dist/icons"
