// Frame time of the debug overlay's text on the SDL backend: 19 fixed engine lines and 200 moving
// tiles with four changing numeric labels each, drawn as glyph runs and as cached whole lines.
// Run under a display: source scripts/xvfb.sh; start_xvfb; ./bench_overlay
// (on a shared machine add --benchmark_repetitions=5 and read the medians).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/platform.h"
#include "tests/support/sdl/sdl_inspection.h"

namespace {

constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;
constexpr int32_t kEngineLines = 19;
constexpr int32_t kEngineLinesX = 10;
constexpr int32_t kEngineLineStep = 14;
constexpr int32_t kTiles = 200;
constexpr int32_t kTileColumns = 20;
constexpr int32_t kTileStepX = 50;
constexpr int32_t kTileStepY = 70;
constexpr int32_t kMoveCycle = 40;  // pixels a tile moves before it starts over
constexpr int32_t kAnimFrames = 32;
constexpr int32_t kFirstDirection = 26;
constexpr int32_t kDirections = 4;
constexpr int32_t kStartLifeTime = 100000;
// Label distances below the tile, as the overlay draws them.
constexpr int32_t kBelowLifeTime = 14;
constexpr int32_t kBelowPosition = 56;
constexpr int32_t kBelowAnimFrame = 170;
constexpr int32_t kBelowDirection = 184;
constexpr platform::Rgb kOverlayGreen = 0x00C800;
constexpr platform::Rgb kBlack = 0x000000;

enum Path : int64_t { kLineCache, kGlyphRuns, kNoText };
const char* const kPathNames[] = {"line cache", "glyph runs", "no text: clear and wait only"};

bool screenOpen = false;

bool openScreenOnce() {
  if (screenOpen) return true;
  platform::registerDecoders();
  if (!platform::startSpriteLayer() || !platform::startQuadLayer()) return false;
  const int32_t window = platform::openWindow(0, 0, kScreenWidth + 1, kScreenHeight + 1,
                                              "QUORVEL overlay benchmark", platform::kWindowTitled);
  screenOpen = window != 0 && platform::openScreen(window, 0, 0, kScreenWidth, kScreenHeight) != 0;
  return screenOpen;
}

void text(int32_t x, int32_t y, const std::string& line) {
  platform::drawSystemText(x, y, line, kOverlayGreen, kBlack);
}

void drawEngineLines() {
  for (int32_t line = 0; line < kEngineLines; ++line) {
    text(kEngineLinesX, kEngineLinesX + line * kEngineLineStep,
         "ENGINE LINE " + std::to_string(line) + ": 480.000000 * 640.000000");
  }
}

void drawTileLabels(int32_t tile, int32_t frame) {
  const int32_t move = (frame + tile) % kMoveCycle;
  const int32_t x = (tile % kTileColumns) * kTileStepX + move;
  const int32_t y = (tile / kTileColumns) * kTileStepY + move / 2;
  text(x, y + kBelowLifeTime, "LifeTime:" + std::to_string(kStartLifeTime - frame - tile));
  text(x, y + kBelowPosition, "MapX:" + std::to_string(x) + "  MapY:" + std::to_string(y));
  text(x, y + kBelowAnimFrame,
       "worldFTileAnimFrameR:" + std::to_string((frame + tile) % kAnimFrames));
  text(x, y + kBelowDirection,
       "ActualDirection:" + std::to_string(kFirstDirection + (frame / 8 + tile) % kDirections));
}

void drawFrame(int32_t frame, bool withText) {
  platform::clearScreen(0, 0, 0);
  platform::beginBatch();
  platform::endBatch();
  platform::startDrawing();
  platform::setTextTransparent(true);
  if (withText) {
    drawEngineLines();
    for (int32_t tile = 0; tile < kTiles; ++tile) drawTileLabels(tile, frame);
  }
  platform::stopDrawing();
  // Reading a pixel waits until the renderer has carried the frame out.
  benchmark::DoNotOptimize(platform::sdl::screenPixel(0, 0));
}

void benchOverlay(benchmark::State& state) {
  const auto path = static_cast<Path>(state.range(0));
  if (!openScreenOnce()) {
    state.SkipWithError("no screen: run under a display");
    return;
  }
  platform::sdl::setGlyphTextEnabled(path == kGlyphRuns);
  int32_t frame = 0;
  drawFrame(frame++, path != kNoText);
  for (auto _ : state) {
    drawFrame(frame++, path != kNoText);
  }
  state.SetLabel(kPathNames[path]);
  platform::sdl::setGlyphTextEnabled(true);
}

BENCHMARK(benchOverlay)
    ->Arg(kLineCache)
    ->Arg(kGlyphRuns)
    ->Arg(kNoText)
    ->ArgName("path")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (screenOpen) platform::shutdownAll();
  return 0;
}
