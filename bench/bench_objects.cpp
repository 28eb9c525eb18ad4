// Benchmarks of the object engine on the headless backend: the update step over a stress map of
// 20,000 tiles with 1,000 moving collision tiles and a collision list of 5,000, per frame and per
// moving tile, and the collision step of one moving tile against the whole list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/stress_map.h"
#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/headless/control.h"
#include "platform/system.h"
#include "world/DDD_NODE.h"

namespace {

using namespace stress_map;

// The crowd drifts from its start over time; a fresh map every so often keeps the frames alike.
constexpr int32_t kFramesPerMapReset = 256;

// Argument 0: the broad phase; 1: the plain walk of the whole collision list.
CollisionSearch searchOf(const benchmark::State& state) {
  return state.range(0) == 0 ? CollisionSearch::kBroadPhase : CollisionSearch::kBruteForce;
}

void BM_UpdateWorldStressMap(benchmark::State& state) {
  setCollisionSearch(searchOf(state));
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
BENCHMARK(BM_UpdateWorldStressMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One mover's collision step inside a frame, as the update step runs it.
void BM_CheckCollisionsOneMover(benchmark::State& state) {
  setCollisionSearch(searchOf(state));
  buildStressMap();
  beginCollisionFrame();
  for (auto _ : state) {
    checkCollisions(0);
    // Keep the mover able to block again, as the contact actions would.
    engine.tiles[0].worldFTileMoveHAllowed = 1;
    engine.tiles[0].worldFTileMoveVAllowed = 1;
  }
  endCollisionFrame();
  state.counters["per_listed_tile"] = benchmark::Counter(
      kCollisionTiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckCollisionsOneMover)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
