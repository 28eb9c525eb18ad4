// Generated content the benchmarks load: ten tile kinds with their images, a map of 20,000 tiles
// over a large world and a map of 2,000 tiles that all lie on a 1024 by 768 screen.
#pragma once

#include <cstdint>

#include "tests/support/game_folder.h"

namespace stress {

constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;
constexpr int32_t kBigMap = 1;
constexpr int32_t kBigMapTiles = 20000;
constexpr int32_t kViewMap = 2;
constexpr int32_t kViewMapTiles = 2000;
// Design pixels a side of every tile the maps place.
constexpr int32_t kTileSide = 16;

// The folder holding the content, written on the first call (a temporary folder of this process,
// removed at its exit).
const test_support::GameFolder& contentFolder();

// Points the engine's content paths (GFX, SIMCORE, SOUNDPATH, WARNINGS and their endings) at the
// generated content.
void useStressContent();

}  // namespace stress
