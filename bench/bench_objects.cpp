// Benchmarks of the object engine on the headless backend: the update step over a stress map of
// 20,000 tiles with 1,000 moving collision tiles and a collision list of 5,000, per frame and per
// moving tile, and the collision step of one moving tile against the whole list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/headless/control.h"
#include "platform/system.h"
#include "world/DDD_NODE.h"

namespace {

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
constexpr int32_t kFramesPerMapReset = 256;

// Places tile n at a pseudo-random spot of the map (the same spot for every run).
void scatter(WorldTile& t) {
  t.worldFTileMapX = static_cast<float>(platform::randomInt(kMapSpanX)) - kScreenWidth / 2;
  t.worldFTileMapY = static_cast<float>(platform::randomInt(kMapSpanY)) - kScreenHeight / 2;
  t.worldFTileStartX = t.worldFTileMapX;
  t.worldFTileStartY = t.worldFTileMapY;
}

void setKind(WorldTile& t, const char* kind) {
  t.worldFTileIDString = kind;
  t.worldFTileKind = tileKindFromName(kind);
}

// The stress map: kCollisionTiles listed tiles (walls, and every fifth a moving zombie wandering
// on both axes), then scenery without collision. Nothing streams: the map has no graphics.
void buildStressMap() {
  headless::resetHeadless();
  initEngineState();
  engine.gameWindow = headless::openTestScreen(kScreenWidth, kScreenHeight);
  engine.screenWidth = static_cast<float>(kScreenWidth);
  engine.screenHeight = static_cast<float>(kScreenHeight);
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

void BM_UpdateWorldStressMap(benchmark::State& state) {
  buildStressMap();
  int32_t frames = 0;
  for (auto _ : state) {
    if (++frames % kFramesPerMapReset == 0) {
      state.PauseTiming();
      buildStressMap();
      state.ResumeTiming();
    }
    updateWorld();
    headless::advanceTicks(16);
    benchmark::DoNotOptimize(engine.tiles.data());
  }
  state.counters["per_moving_tile"] = benchmark::Counter(
      kMovingTiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateWorldStressMap)->Unit(benchmark::kMillisecond);

void BM_CheckCollisionsOneMover(benchmark::State& state) {
  buildStressMap();
  for (auto _ : state) {
    checkCollisions(0);
    // Keep the mover able to block again, as the contact actions would.
    engine.tiles[0].worldFTileMoveHAllowed = 1;
    engine.tiles[0].worldFTileMoveVAllowed = 1;
  }
  state.counters["per_listed_tile"] = benchmark::Counter(
      kCollisionTiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckCollisionsOneMover)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
