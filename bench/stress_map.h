// The stress map of the object benchmarks and of the tests that hold the broad phase to the list
// walk: 20,000 tiles on the headless backend, the first 5,000 listed for collisions, every fifth
// listed tile a zombie wandering on both axes; scenery without collision for the rest.
#pragma once

#include <cstdint>

#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/headless/control.h"
#include "platform/system.h"
#include "tests/support/engine_reset.h"

namespace stress_map {

constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;
constexpr int32_t kMapTiles = 20000;
constexpr int32_t kCollisionTiles = 5000;  // the first kCollisionTiles tiles are listed
constexpr int32_t kMovingTiles = 1000;     // every fifth listed tile moves
constexpr int32_t kMovingEvery = kCollisionTiles / kMovingTiles;
constexpr float kTileSide = 16.0f;
constexpr float kSpeed = 2.0f;
// The map spans twice the screen on each axis, so about a quarter of it is in view.
constexpr int32_t kMapSpanX = 2 * kScreenWidth;
constexpr int32_t kMapSpanY = 2 * kScreenHeight;
constexpr uint32_t kSeed = 12345;

// Places tile n at a pseudo-random spot of the map (the same spot for every run).
inline void scatter(WorldTile& t) {
  t.worldFTileMapX = static_cast<float>(platform::randomInt(kMapSpanX)) - kScreenWidth / 2;
  t.worldFTileMapY = static_cast<float>(platform::randomInt(kMapSpanY)) - kScreenHeight / 2;
  t.worldFTileStartX = t.worldFTileMapX;
  t.worldFTileStartY = t.worldFTileMapY;
}

inline void setKind(WorldTile& t, const char* kind) {
  t.worldFTileIDString = kind;
  t.worldFTileKind = tileKindFromName(kind);
}

// The stress map: kCollisionTiles listed tiles (walls, and every fifth a moving zombie wandering
// on both axes), then scenery without collision. Nothing streams: the map has no graphics.
inline void buildStressMap() {
  test_support::resetEngine();
  test_support::openScreen(kScreenWidth, kScreenHeight);
  headless::seedRandom(kSeed);
  engine.tiles.assign(kMapTiles + 1, WorldTile{});
  engine.tileCount = kMapTiles - 1;
  engine.collisionList.clear();
  for (int32_t n = 0; n < kMapTiles; ++n) {
    WorldTile& t = engine.tiles[n];
    scatter(t);
    t.worldFTileWidth = t.worldFTileBaseWidth = kTileSide;
    t.worldFTileHeight = t.worldFTileBaseHeight = kTileSide;
    t.worldFTileIsActive = 1;
    t.worldFTileMoveHAllowed = 1;
    t.worldFTileMoveVAllowed = 1;
    t.noStream = 1;
    t.worldFTileName = "BODEN";
    setKind(t, "BODEN");
    if (n >= kCollisionTiles) continue;
    t.worldFTileCollision = 1;
    engine.collisionList.push_back(n);
    setKind(t, "NOGO");
    if (n % kMovingEvery != 0) continue;
    setKind(t, "DEFAULTZOMBIE");
    t.worldFTileMoveH = platform::randomInt(1) == 0 ? 1.0f : -1.0f;
    t.worldFTileMoveV = platform::randomInt(1) == 0 ? 1.0f : -1.0f;
    t.worldFTileMovesBoth = 1;
    t.worldFTileRandomMove = 50;
    t.worldFTileGoBack = 1;  // keeps the crowd near its start, so the map stays alike over time
    t.worldFTileVELO = t.worldFTileVELOH = t.worldFTileVELOV = kSpeed;
  }
  engine.collisionLast = static_cast<int32_t>(engine.collisionList.size()) - 1;
  engine.collisionList.push_back(0);  // the spare entry after the last
  for (int32_t n = 0; n <= engine.tileCount; ++n) updateOnScreen(n);
}

}  // namespace stress_map
