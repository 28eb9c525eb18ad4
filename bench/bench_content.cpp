// Benchmarks of content loading on the headless backend: the switch to a map of 20,000 tiles in 25
// segments, and the first frame that streams 2,000 tiles of 10 kinds into view.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/stress/stress_content.h"
#include "content/IO.h"
#include "core/ENV.h"
#include "platform/codecs/image.h"
#include "platform/headless/control.h"
#include "platform/system.h"
#include "tests/support/engine_reset.h"
#include "world/DDD_NODE.h"

namespace {

using stress::kBigMap;
using stress::kScreenHeight;
using stress::kScreenWidth;
using stress::kTileSide;
using stress::kViewMap;

constexpr size_t kShortStringCapacity = 15;  // texts up to this length live inside the record

// A fresh engine on the stress content's screen, the design resolution the same.
void freshEngine() {
  test_support::resetEngine();
  test_support::openScreen(kScreenWidth, kScreenHeight);
  test_support::setDesignSize(kScreenWidth, kScreenHeight);
  engine.FULLSCREEN = 1.0f;
  engine.TEXTSMOOTH = 1;
  stress::useStressContent();
}

size_t textHeapBytes(const std::string& text) {
  return text.capacity() > kShortStringCapacity ? text.capacity() + 1 : 0;
}

// Bytes a tile record costs: the record itself and what its texts and tables hold on the heap.
size_t recordBytes(const WorldTile& t) {
  size_t bytes = sizeof(WorldTile);
  for (const std::string* text : {&t.worldFTileObjectFile, &t.worldFTileName, &t.animContainer,
                                  &t.worldFTileFollow, &t.worldFTileIDString, &t.useWeapon,
                                  &t.postEFFECT, &t.worldFTileMirrorAt, &t.worldFTileSoundFile}) {
    bytes += textHeapBytes(*text);
  }
  bytes += t.frameSets.capacity() * sizeof(TileFrameSets);
  for (const std::string& slot : t.worldFTileInventory) bytes += sizeof(slot) + textHeapBytes(slot);
  return bytes;
}

void BM_SwitchMap20000Tiles(benchmark::State& state) {
  freshEngine();
  for (auto _ : state) {
    engine.currentMap = kViewMap;  // any other map, so the switch loads the big one again
    engine.nextMap = kBigMap;
    switchMap();
    benchmark::DoNotOptimize(engine.tiles.data());
  }
  size_t bytes = 0;
  for (const WorldTile& t : engine.tiles) bytes += recordBytes(t);
  state.counters["tiles"] = engine.tileCount + 1;
  state.counters["bytes_per_tile"] = static_cast<double>(bytes) / engine.tiles.size();
  state.counters["record_size"] = sizeof(WorldTile);
  state.counters["per_tile_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (engine.tileCount + 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwitchMap20000Tiles)->Unit(benchmark::kMillisecond);

void BM_FirstFrame2000TilesInView(benchmark::State& state) {
  freshEngine();
  int64_t decodes = 0;
  int32_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    codecs::clearImageCache();
    engine.currentMap = kBigMap;
    engine.nextMap = kViewMap;
    switchMap();
    const int64_t before = codecs::imageDecodeCount();
    state.ResumeTiming();
    runFrame();
    state.PauseTiming();
    decodes = codecs::imageDecodeCount() - before;
    loaded = 0;
    for (int32_t i = 0; i <= engine.tileCount; ++i) loaded += engine.tiles[i].worldFTileGfxLoaded;
    state.ResumeTiming();
  }
  state.counters["tiles_loaded"] = loaded;
  state.counters["image_decodes"] = static_cast<double>(decodes);
}
BENCHMARK(BM_FirstFrame2000TilesInView)->Unit(benchmark::kMillisecond);

// A map of 20,000 tiles on the screen, each of its own kind, none of which has a definition or an
// image, in a graphics folder of 3,000 other files: the switch, then frames that keep trying to
// stream the tiles in.
constexpr int32_t kMissingMap = 3;
constexpr int32_t kMissingKinds = 20000;
constexpr int32_t kOtherFiles = 3000;

const test_support::GameFolder& missingKindsFolder() {
  static const test_support::GameFolder folder;
  static const bool written = [] {
    for (int32_t n = 0; n < kOtherFiles; ++n)
      folder.writeFile("gfx/OTHER" + std::to_string(n), "x");
    const int32_t perSegment = kMissingKinds / kMapSegmentCount;
    for (int32_t s = 0; s < kMapSegmentCount; ++s) {
      std::string text = "0\r\n0\r\n";
      for (int32_t i = 0; i < perSegment; ++i) {
        const int32_t n = s * perSegment + i;
        text += "TILE\r\nMISSING" + std::to_string(n) + "\r\n\r\n" +
                std::to_string(n % 64 * kTileSide) + "\r\n" +
                std::to_string(n / 64 % 48 * kTileSide) + "\r\n16\r\n16\r\n0\r\n";
      }
      text += "ENGINETILEINFOEND\r\n";
      folder.writeFile("maps/" + std::to_string(kMissingMap) + "/" + std::to_string(s), text);
    }
    return true;
  }();
  (void)written;
  return folder;
}

void BM_SwitchMissingKinds(benchmark::State& state) {
  freshEngine();
  engine.GFX = missingKindsFolder().path("gfx") + "/";
  engine.SIMCORE = missingKindsFolder().path("maps") + "/";
  for (auto _ : state) {
    engine.currentMap = 0;
    engine.nextMap = kMissingMap;
    switchMap();
  }
  state.counters["tiles"] = engine.tileCount + 1;
  state.counters["folder_reads"] = static_cast<double>(headless::folderReads());
}
BENCHMARK(BM_SwitchMissingKinds)->Unit(benchmark::kMillisecond);

// Frames after that switch.
void BM_MissingKindsFrame(benchmark::State& state) {
  freshEngine();
  engine.GFX = missingKindsFolder().path("gfx") + "/";
  engine.SIMCORE = missingKindsFolder().path("maps") + "/";
  engine.currentMap = 0;
  engine.nextMap = kMissingMap;
  switchMap();
  const int64_t readsBefore = headless::folderReads();
  for (auto _ : state) {
    runFrame();
    headless::clearLog();
  }
  state.counters["tiles"] = engine.tileCount + 1;
  state.counters["folder_reads_in_frames"] =
      static_cast<double>(headless::folderReads() - readsBefore);
}
BENCHMARK(BM_MissingKindsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
