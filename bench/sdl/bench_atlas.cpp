// Frame time of a full screen of tiles on the SDL backend: ten kinds drawn in tile order with atlas
// pages and with a texture per image, against a single kind; with and without the flip.
// Run under a display: source scripts/xvfb.sh; start_xvfb; ./bench_atlas (on a busy machine add
// --benchmark_enable_random_interleaving=true, so that load drifts spread over every mode).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/sdl/sdl_inspection.h"
#include "tools/media/media.h"

namespace {

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;
constexpr int32_t kTileSide = 32;
constexpr int32_t kTileCount = 2000;
constexpr int32_t kColumns = kScreenWidth / kTileSide;
constexpr int32_t kKinds = 10;
constexpr int32_t kOpaque = 255;

enum Mode : int64_t { kAtlasInterleaved, kOwnInterleaved, kSingleKind };
const char* const kModeNames[] = {"atlas, 10 kinds interleaved", "texture per image, 10 kinds",
                                  "single kind, one texture"};

bool screenOpen = false;
std::filesystem::path folder;

// A 32-bit top-down TGA of one kind: a pattern of its own with soft alpha at the rim.
void writeKind(const std::filesystem::path& path, int32_t kind) {
  media::Picture picture;
  picture.width = kTileSide;
  picture.height = kTileSide;
  for (int32_t y = 0; y < kTileSide; ++y) {
    for (int32_t x = 0; x < kTileSide; ++x) {
      const bool rim = x == 0 || y == 0 || x == kTileSide - 1 || y == kTileSide - 1;
      picture.rgba.push_back(static_cast<uint8_t>(255 - kind * 20));
      picture.rgba.push_back(static_cast<uint8_t>(y * 8));
      picture.rgba.push_back(static_cast<uint8_t>(kind * 25 + x));
      picture.rgba.push_back(static_cast<uint8_t>(rim ? kOpaque / 2 : kOpaque));
    }
  }
  media::writeFile(path.string(), media::encodeTga(picture));
}

std::string kindFile(int32_t kind) {
  return (folder / ("kind" + std::to_string(kind) + ".tga")).string();
}

bool openScreenOnce() {
  if (screenOpen) return true;
  folder =
      std::filesystem::temp_directory_path() / ("quorvel-bench-atlas-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (int32_t kind = 0; kind < kKinds; ++kind) {
    writeKind(kindFile(kind), kind);
  }
  platform::registerDecoders();
  if (!platform::startSpriteLayer() || !platform::startQuadLayer()) return false;
  const int32_t window = platform::openWindow(0, 0, kScreenWidth + 1, kScreenHeight + 1,
                                              "QUORVEL atlas benchmark", platform::kWindowTitled);
  screenOpen = window != 0 && platform::openScreen(window, 0, 0, kScreenWidth, kScreenHeight) != 0;
  return screenOpen;
}

// The kind of tile `tile` on a map whose kinds change from one tile to the next.
int32_t kindOf(int32_t tile, Mode mode) {
  if (mode == kSingleKind) return 0;
  return (tile * 7 + (tile / kColumns) * 3) % kKinds;
}

void drawFrame(const std::vector<int32_t>& quads, bool flip) {
  platform::beginBatch();
  for (int32_t tile = 0; tile < kTileCount; ++tile) {
    platform::setBlendMode(platform::kDefaultBlendSource, platform::kDefaultBlendDestination);
    platform::displayQuad(quads[tile], (tile % kColumns) * kTileSide, (tile / kColumns) * kTileSide,
                          kOpaque);
  }
  platform::endBatch();
  if (flip) {
    platform::flipScreen();
  } else {
    // Reading a pixel waits until the renderer has carried the frame out.
    benchmark::DoNotOptimize(platform::sdl::screenPixel(0, 0));
  }
}

void benchTiles(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  const bool flip = state.range(1) != 0;
  if (!openScreenOnce()) {
    state.SkipWithError("no screen: run under a display");
    return;
  }
  // The single kind is the best case without atlases: every quad made from one sprite, so all
  // draw from one texture of its own in one batch. The others load a sprite per tile, as a map
  // does.
  platform::sdl::setAtlasesEnabled(mode == kAtlasInterleaved);
  std::vector<int32_t> sprites;
  std::vector<int32_t> quads;
  for (int32_t tile = 0; tile < kTileCount; ++tile) {
    if (mode != kSingleKind || sprites.empty()) {
      sprites.push_back(platform::loadSprite(kindFile(kindOf(tile, mode)), true));
    }
    quads.push_back(platform::createQuad(sprites.back()));
  }
  drawFrame(quads, flip);
  for (auto _ : state) {
    drawFrame(quads, flip);
  }
  state.SetLabel(std::string(kModeNames[mode]) + (flip ? ", with flip" : ", without flip"));
  for (int32_t quad : quads) platform::freeQuad(quad);
  for (int32_t sprite : sprites) platform::freeSprite(sprite);
}

BENCHMARK(benchTiles)
    ->ArgsProduct({{kAtlasInterleaved, kOwnInterleaved, kSingleKind}, {0, 1}})
    ->ArgNames({"mode", "flip"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  platform::sdl::setFramePacing(false);  // the draw path's own cost, not the 60 Hz cap
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (screenOpen) platform::shutdownAll();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
