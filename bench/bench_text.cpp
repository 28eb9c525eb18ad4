// CPU cost of the text and overlay steps on the headless backend: a frame's debug overlay over
// labelled tiles, the screen texts of a level drawn with the bitmap font, and a huge text screen.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "core/ENV.h"
#include "platform/headless/control.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "tests/support/engine_reset.h"
#include "world/FWORLD.h"
#include "world/OUTPUT.h"

namespace {

constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 960;
constexpr int32_t kGlyphSize = 16;

// `count` moving, active tiles spread over the screen, each with texts in its label.
void placeMovingTiles(int32_t count) {
  engine.tiles.assign(static_cast<size_t>(count) + 1, WorldTile{});
  engine.tileCount = count;
  for (int32_t i = 0; i < count; ++i) {
    WorldTile& tile = engine.tiles[static_cast<size_t>(i)];
    tile.worldFTileIsActive = 1;
    tile.worldFTileVELO = 1.5f;
    tile.worldFTileMapX = static_cast<float>((i * 97) % kScreenWidth);
    tile.worldFTileMapY = static_cast<float>((i * 53) % kScreenHeight);
    tile.worldFTileIDString = "DEFAULTZOMBIE";
    tile.animContainer = "ZOMBIE";
    tile.worldFTileObjectFile = "GFX\\DEFAULTZOMBIE.png";
    tile.worldFTileShowHP = 1;
    tile.hp = 10;
    tile.hpMax = 20;
  }
}

void BM_DebugOverlayFrame(benchmark::State& state) {
  test_support::resetEngine();
  test_support::openScreen(kScreenWidth, kScreenHeight);
  placeMovingTiles(static_cast<int32_t>(state.range(0)));
  engine.debugOverlay = 1;
  engine.MAXPLAYERS = 2;
  for (auto _ : state) {
    headless::clearLog();  // the log would otherwise grow for the whole run
    drawOverlay();
  }
  state.counters["texts/frame"] =
      static_cast<double>(headless::logOf(headless::LogKind::kText).size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DebugOverlayFrame)->Arg(200)->Arg(2000);

void makeGlyphs() {
  for (int32_t code = 32; code < 256; ++code) {
    FontGlyph& glyph = engine.fontGlyphs[static_cast<size_t>(code)];
    glyph.sprite = platform::grabSprite(0, 0, kGlyphSize, kGlyphSize);
    glyph.quad = platform::createQuad(glyph.sprite);
    glyph.drawWidth = kGlyphSize;
    glyph.drawHeight = kGlyphSize;
  }
}

void BM_LevelScreenTexts(benchmark::State& state) {
  test_support::resetEngine();
  test_support::openScreen(kScreenWidth, kScreenHeight);
  makeGlyphs();
  engine.FULLSCREEN = 1.0f;
  engine.gamePaused = 1;
  engine.hudMessage = "\xD6\xD6 KEY CARDS";
  engine.tiles[0].worldFTileScore = 123456;
  for (auto _ : state) {
    headless::clearLog();
    platform::beginBatch();
    drawScreenTexts(0);
    platform::endBatch();
  }
  state.counters["glyphs/frame"] =
      static_cast<double>(headless::logOf(headless::LogKind::kDisplay).size());
}
BENCHMARK(BM_LevelScreenTexts);

// A text screen whose `copyright` text has state.range(0) lines of 16 bytes (1.5 million: 24 MiB),
// read once and drawn every frame.
void BM_LargeTextScreen(benchmark::State& state) {
  test_support::resetEngine();
  test_support::openScreen(kScreenWidth, kScreenHeight);
  makeGlyphs();
  engine.engineBasePath = "/quorvel-bench-memory/";
  std::string text;
  for (int64_t n = 0; n < state.range(0); ++n) text += " ABC 0123456789\\\r\n";
  headless::setMemoryFile(engine.engineBasePath + "copyright", std::move(text));
  drawScreenTexts(1001);  // the first frame reads the text
  for (auto _ : state) {
    headless::clearLog();
    engine.textCursorX = engine.textCursorY = 0.0f;
    platform::beginBatch();
    drawScreenTexts(1001);
    platform::endBatch();
  }
  state.counters["glyphs/frame"] =
      static_cast<double>(headless::logOf(headless::LogKind::kDisplay).size());
}
BENCHMARK(BM_LargeTextScreen)->Arg(100)->Arg(1500000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
