// The frame driver on the headless backend.
//
// Update and streaming per tile, the draw log (blend pairs, stretched, animated and mirror tiles),
// delay adaptation, background sleep, window drag.
#include <limits>
#include <string>
#include <vector>

#include "content/IO.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "tests/unit/content/content_fixture.h"
#include "world/DDD_NODE.h"
#include "world/FWORLD.h"

namespace content_test {
namespace {

using headless::LogEntry;
using headless::LogKind;

// Runs drawWorld, countFrame or a whole runFrame on the headless backend and reads the result from
// its log, tick count and sleep total. Most tests place tiles by hand with placeStill and find
// them again by quad handle; the streaming test loads a map from files instead. The log keeps
// growing until it is cleared, so a test clears it just before the frames it wants to judge.
class FrameTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // A map (a level) whose tiles the tests replace; no texts are drawn on it.
    engine.currentMap = 0;
    engine.nextMap = 0;
    // Full screen keeps the mouse from dragging the window; the drag test switches it off itself.
    engine.FULLSCREEN = 1.0f;
    engine.TEXTSMOOTH = 1;
    engine.tileCount = 0;
  }

  // Makes tile `i` an active, loaded still tile at (x, y) of 8 x 8 with its own quad sprite.
  int32_t placeStill(int32_t i, float x, float y, const std::string& postEffect = "") {
    // Grows the array before the reference below is taken, since a resize can move the tiles and
    // leave a reference dangling. One spare tile stays behind the last: placing tile 3 needs at
    // least 5 entries.
    if (engine.tiles.size() <= static_cast<size_t>(i) + 1) resizeTileArray(i + 2);
    // tileCount holds the highest index in use, not the number of tiles: it is 0 with one tile
    // placed and 3 after tile 3. It is not lowered when an earlier tile is placed again.
    if (engine.tileCount < i) engine.tileCount = i;
    WorldTile& t = engine.tiles[i];
    t = WorldTile{};
    t.worldFTileIsActive = 1;
    // The sprite is made by hand below, so the tile has to be marked as loaded; drawWorld skips a
    // tile whose flag is 0.
    t.worldFTileGfxLoaded = 1;
    t.noStream = 1;
    t.worldFTileMapX = x;
    t.worldFTileMapY = y;
    t.worldFTileWidth = 8.0f;
    t.worldFTileHeight = 8.0f;
    t.worldFTileTransparency = 255.0f;
    t.postEFFECT = postEffect;
    t.worldFTileSprite = platform::grabSprite(0, 0, 8, 8);
    t.worldFTileQuadSprite = platform::createQuad(t.worldFTileSprite);
    return t.worldFTileQuadSprite;
  }

  // The displays of one frame drawn by drawWorld alone.
  std::vector<LogEntry> drawOnce() {
    // Placing a tile grabs a sprite too, so the log is emptied here to leave only what this draw
    // does.
    headless::clearLog();
    platform::beginBatch();
    drawWorld();
    platform::endBatch();
    return headless::logOf(LogKind::kDisplay);
  }

  // Gives the first display of the quad, or null when it was not drawn. The pointer leads into the
  // caller's vector and is valid only while that vector lives, so callers keep the displays in a
  // variable.
  static const LogEntry* displayOf(const std::vector<LogEntry>& displays, int32_t quad) {
    for (const LogEntry& e : displays) {
      if (e.handle == quad) return &e;
    }
    return nullptr;
  }
};

// Tile order matters here. A tile without an effect gets 5, 6 and a readable pair sets its own,
// while an effect that gives no usable pair shows the pair of the tile drawn before it.
TEST_F(FrameTest, BlendPairComesFromPostEffect) {
  const int32_t plain = placeStill(0, 0, 0);
  const int32_t additive = placeStill(1, 10, 0, "2x5");
  const int32_t zeroFactor = placeStill(2, 20, 0, "0x5");
  const int32_t noX = placeStill(3, 30, 0, "25");
  const int32_t plainAgain = placeStill(4, 40, 0);
  const int32_t other = placeStill(5, 50, 0, "3x2");
  // Placed after "3x2" on purpose: its expected 3, 2 differs from the 2, 5 of the earlier unusable
  // effects, which shows that the pair is carried over and is not a fixed fallback.
  const int32_t malformed = placeStill(6, 60, 0, "x");
  const auto displays = drawOnce();
  struct Case {
    int32_t quad, src, dst;
  };
  const Case cases[] = {{plain, 5, 6},      {additive, 2, 5}, {zeroFactor, 2, 5}, {noX, 2, 5},
                        {plainAgain, 5, 6}, {other, 3, 2},    {malformed, 3, 2}};
  for (const Case& c : cases) {
    const LogEntry* e = displayOf(displays, c.quad);
    ASSERT_NE(e, nullptr) << c.quad;
    EXPECT_EQ(e->blendSrc, c.src) << c.quad;
    EXPECT_EQ(e->blendDst, c.dst) << c.quad;
  }
}

TEST_F(FrameTest, StillTilesDrawAtTheirRoundedPlaceWithTheirFades) {
  // Two halves are needed to tell the rounding apart: to even gives 10 and 12, while always
  // rounding up would give 11 and 12.
  const int32_t quad = placeStill(0, 10.5f, 11.5f);
  engine.tiles[0].worldFTileFadeIn = 20.0f;
  engine.tiles[0].worldFTileFadeOut = 30.5f;
  const int32_t dormant = placeStill(1, 0, 0);
  engine.tiles[1].worldFTileIsActive = 0;
  const int32_t unloaded = placeStill(2, 0, 0);
  engine.tiles[2].worldFTileGfxLoaded = 0;
  const int32_t flickering = placeStill(3, 0, 0);
  // 255 becomes -1 in the signed byte. The tile is not drawn although the value is not zero, so a
  // plain test for non-zero would be wrong here.
  engine.tiles[3].worldFTileIsActive = static_cast<int8_t>(255);
  const auto displays = drawOnce();
  const LogEntry* e = displayOf(displays, quad);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->x, 10);  // halves to even
  EXPECT_EQ(e->y, 12);
  EXPECT_EQ(e->alphaGiven, 204);  // 255 - 20 - 30.5 = 204.5, to even
  EXPECT_EQ(displayOf(displays, dormant), nullptr);
  EXPECT_EQ(displayOf(displays, unloaded), nullptr);
  EXPECT_EQ(displayOf(displays, flickering), nullptr);
}

// One tile gives two displays, in this order: the stretched one at the origin, faded by the
// fade-in only (255 - 5 = 250), then the one at its own place with both fades (255 - 5 - 50 =
// 200).
TEST_F(FrameTest, StretchedTileCoversTheScreenAndItsOwnPlace) {
  const int32_t quad = placeStill(0, 40, 30);
  engine.tiles[0].worldFStretch = 1;
  engine.tiles[0].worldFTileFadeIn = 5.0f;
  engine.tiles[0].worldFTileFadeOut = 50.0f;
  const auto displays = drawOnce();
  std::vector<LogEntry> mine;
  for (const LogEntry& e : displays) {
    if (e.handle == quad) mine.push_back(e);
  }
  // Stops the test here on a wrong count, as the checks below index both entries.
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].x, 0);
  EXPECT_EQ(mine[0].y, 0);
  EXPECT_EQ(mine[0].alphaGiven, 250);
  EXPECT_EQ(mine[1].x, 40);
  EXPECT_EQ(mine[1].y, 30);
  EXPECT_EQ(mine[1].alphaGiven, 200);
}

TEST_F(FrameTest, AnimatedTileDrawsTheCurrentFrameOfItsDirection) {
  placeStill(0, 12, 14);
  WorldTile& t = engine.tiles[0];
  t.worldFTileIsAnim = 1;
  t.worldFTileFadeIn = 5.0f;
  t.worldFTileFadeOut = 100.0f;  // not subtracted for animated tiles
  struct Case {
    int32_t direction;
    FrameSetId set;
  };
  const Case cases[] = {{kDirectionUp, kSetUp},
                        {kDirectionDown, kSetDown},
                        {kDirectionLeft, kSetLeft},
                        {kDirectionRight, kSetRight},
                        {kDirectionDefault, kSetDefault}};
  for (const Case& c : cases) {
    // The view points into the tile, so what is written through it stays there and a later
    // frameSetView call for the same set reads it back.
    FrameSetView view = frameSetView(t, c.set);
    view.sprites[2] = platform::grabSprite(0, 0, 4, 4);
    view.quads[2] = platform::createQuad(view.sprites[2]);
    // The size carries the direction, so drawing a frame from the wrong set shows up in width and
    // height as well as in the handle.
    view.widths[2] = 20 + c.direction;
    view.heights[2] = 30 + c.direction;
    *view.currentFrame = 2;
  }
  for (const Case& c : cases) {
    t.worldFTileActualDirection = c.direction;
    const auto displays = drawOnce();
    ASSERT_EQ(displays.size(), 1u) << c.direction;
    EXPECT_EQ(displays[0].handle, frameSetView(t, c.set).quads[2]) << c.direction;
    EXPECT_EQ(displays[0].width, 20 + c.direction);
    EXPECT_EQ(displays[0].height, 30 + c.direction);
    EXPECT_EQ(displays[0].x, 12);
    EXPECT_EQ(displays[0].y, 14);
    // 255 - 5; with the fade-out subtracted it would be 150.
    EXPECT_EQ(displays[0].alphaGiven, 250);
  }
  // No frame set belongs to this direction, so nothing is drawn. The quad from placeStill is not
  // used as a substitute for an animated tile.
  t.worldFTileActualDirection = 30;
  EXPECT_TRUE(drawOnce().empty());
}

TEST_F(FrameTest, MirrorTilesAreLeftToTheMirrorPass) {
  const int32_t mirror = placeStill(0, 0, 0);
  WorldTile& t = engine.tiles[0];
  t.worldFTileIsMirror = 3;
  t.worldFTileMirrorAt = "FLOOR";
  engine.mirrorList = {0, 0};
  engine.mirrorCount = 1;
  // Off screen: neither the tile nor its reflection.
  auto displays = drawOnce();
  EXPECT_EQ(displayOf(displays, mirror), nullptr);
  // A grab is the sign that a reflection was made, because the mirror tile's own quad stays out of
  // the displays in every case.
  EXPECT_TRUE(headless::logOf(LogKind::kGrab).empty());
  // On screen: the mirror routine grabs the screen for the reflection; the tile itself stays out.
  t.worldFTileOnScreen = 1;
  t.worldFTileInView = 1;
  displays = drawOnce();
  EXPECT_EQ(displayOf(displays, mirror), nullptr);
  EXPECT_FALSE(headless::logOf(LogKind::kGrab).empty());
  // Mirrors switched off, or a place no routine knows: nothing.
  engine.mirrorsOff = 1;
  drawOnce();
  EXPECT_TRUE(headless::logOf(LogKind::kGrab).empty());
  // Mirrors go back on first, so that the unknown place alone explains the missing grab. The name
  // is compared with case: "FLOOR" works, "floor" does not.
  engine.mirrorsOff = 0;
  t.worldFTileMirrorAt = "floor";
  drawOnce();
  EXPECT_TRUE(headless::logOf(LogKind::kGrab).empty());
}

TEST_F(FrameTest, UpdateStreamsEachTileInTheFrameItComesIntoView) {
  writeTga("gfx/BOX.tga", 4, 4);
  writeDefinition("BOX", {{"worldFTileIsActive", "1"}, {"worldFTileTransparency", "255"}});
  // The middle tile lies far outside the view at x = 5000, so the third one also shows that a tile
  // out of view does not stop the pass over the tiles behind it.
  writeSegment(3, 0, {{"BOX", 10, 10, 8, 8}, {"BOX", 5000, 10, 8, 8}, {"BOX", 20, 10, 8, 8}});
  engine.nextMap = 3;
  switchMap();
  headless::clearLog();
  runFrame();
  const WorldTile* tiles = engine.tiles.data();
  EXPECT_EQ(tiles[0].worldFTileGfxLoaded, 1);
  EXPECT_EQ(tiles[1].worldFTileGfxLoaded, 0);
  EXPECT_EQ(tiles[2].worldFTileGfxLoaded, 1);
  // Loaded in tile order, and drawn in the same frame.
  EXPECT_LT(tiles[0].worldFTileQuadSprite, tiles[2].worldFTileQuadSprite);
  const auto displays = headless::logOf(LogKind::kDisplay);
  EXPECT_NE(displayOf(displays, tiles[0].worldFTileQuadSprite), nullptr);
  EXPECT_NE(displayOf(displays, tiles[2].worldFTileQuadSprite), nullptr);

  // Paused: the world is drawn but neither moved nor streamed.
  engine.gamePaused = 1;
  // Brought into view while paused, the tile must stay unloaded; the first frame after the pause
  // then loads it without another move.
  engine.tiles[1].worldFTileMapX = 30.0f;
  runFrame();
  EXPECT_EQ(engine.tiles[1].worldFTileGfxLoaded, 0);
  engine.gamePaused = 0;
  runFrame();
  EXPECT_EQ(engine.tiles[1].worldFTileGfxLoaded, 1);
}

TEST_F(FrameTest, FrameRunsInOneBatchThenOverlayFlipAndSleep) {
  placeStill(0, 0, 0);
  engine.multitaskDelay = 0;
  // The backend keeps a running total, so the sleep of a frame is a difference from this value.
  const int64_t slept = headless::sleptMs();
  headless::clearLog();
  runFrame();
  const auto& log = headless::logEntries();
  std::vector<LogKind> order;
  for (const LogEntry& e : log) {
    if (e.kind == LogKind::kBeginBatch || e.kind == LogKind::kEndBatch ||
        e.kind == LogKind::kFlip || e.kind == LogKind::kDisplay) {
      order.push_back(e.kind);
    }
  }
  const std::vector<LogKind> expected = {LogKind::kBeginBatch, LogKind::kDisplay,
                                         LogKind::kEndBatch, LogKind::kFlip};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(headless::sleptMs() - slept, 1);  // at least 1 ms even with no delay
  engine.multitaskDelay = 7;
  runFrame();
  // The 1 ms is a minimum and not an extra: a delay of 7 sleeps 7 ms, making 8 over both frames.
  EXPECT_EQ(headless::sleptMs() - slept, 1 + 7);
}

TEST_F(FrameTest, BackgroundFrameOnlySleeps) {
  placeStill(0, 0, 0);
  // Gives the tile a move and a speed, so that an unchanged position proves the update was
  // skipped.
  engine.tiles[0].worldFTileMoveH = 1.0f;
  engine.tiles[0].worldFTileVELOH = 3.0f;
  // With window 0 in front, the game's own window is in the background.
  headless::setForegroundWindow(0);
  headless::clearLog();
  const int64_t slept = headless::sleptMs();
  const int32_t frames = engine.frameCounter;
  runFrame();
  EXPECT_EQ(headless::sleptMs() - slept, kBackgroundSleepMs);
  EXPECT_TRUE(headless::logEntries().empty());
  EXPECT_EQ(engine.frameCounter, frames);
  EXPECT_EQ(engine.tiles[0].worldFTileMapX, 0.0f);
}

TEST_F(FrameTest, SlowFramesLowerTheDelayOncePerSecond) {
  placeStill(0, 0, 0);
  engine.multitaskDelay = 10;
  engine.nextRateTick = 1000;
  headless::setTicks(0);
  // 30 frames per second: every frame takes 33 ms, the sleep included. Note the tick of every
  // change of the delay.
  std::vector<int32_t> changeTicks;
  std::vector<int32_t> delays;
  // Ten steps of at most 1033 ms end by tick 10330. The rest of the 14 seconds shows that the
  // delay stays at 0 and does not go negative.
  while (platform::ticks() < 14000) {
    const int32_t before = platform::ticks();
    const int32_t delay = engine.multitaskDelay;
    runFrame();
    if (engine.multitaskDelay != delay) {
      changeTicks.push_back(before);
      delays.push_back(engine.multitaskDelay);
    }
    // Sets the clock from the start of the frame, replacing whatever the sleep added, so a frame
    // lasts 33 ms whatever the delay is.
    headless::setTicks(before + 33);
  }
  const std::vector<int32_t> expected = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  EXPECT_EQ(delays, expected);
  ASSERT_FALSE(changeTicks.empty());
  EXPECT_GT(changeTicks[0], 1000);  // the first mark passes after tick 1000
  EXPECT_LE(changeTicks[0], 1000 + 33);
  // Each mark counts from the tick at which the last one fired, not from a fixed grid. Frames
  // start at multiples of 33, so the delay changes at 1023, then at 2046, the first frame after
  // 2023.
  for (size_t s = 1; s < changeTicks.size(); ++s) {
    EXPECT_GT(changeTicks[s] - changeTicks[s - 1], 1000) << s;
    EXPECT_LE(changeTicks[s] - changeTicks[s - 1], 1000 + 33) << s;
  }

  // 100 frames per second keep the delay.
  engine.multitaskDelay = 4;
  // 300 frames of 10 ms cover 3 seconds, enough for several marks to pass.
  for (int32_t frame = 0; frame < 300; ++frame) {
    const int32_t before = platform::ticks();
    runFrame();
    headless::setTicks(before + 10);
  }
  EXPECT_EQ(engine.multitaskDelay, 4);
}

TEST_F(FrameTest, OneSecondMarkWrapsWithTheTickCount) {
  constexpr int32_t kNearWrap = std::numeric_limits<int32_t>::max() - 100;
  engine.nextRateTick = kNearWrap - 1;
  headless::setTicks(kNearWrap);
  countFrame();
  // The next mark is the current tick plus 1000. From 100 below the maximum that is 900 past it;
  // the first step past the maximum lands on the minimum, leaving 899.
  EXPECT_EQ(engine.nextRateTick, std::numeric_limits<int32_t>::min() + 899);
  // The mark also restarts the frame count.
  EXPECT_EQ(engine.frameCounter, 0);
}

TEST_F(FrameTest, LeftButtonDragsTheWindowInWindowedMode) {
  engine.windowX = 100.0f;
  engine.windowY = 50.0f;
  engine.FULLSCREEN = 0.0f;
  headless::setMouseLeftButton(true);
  headless::moveMouse(10, 0);
  headless::clearLog();
  runFrame();
  auto moves = headless::logOf(LogKind::kWindowMove);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].handle, engine.gameWindow);
  // The window follows the mouse by the distance moved: 100 + 10.
  EXPECT_EQ(moves[0].x, 110);
  EXPECT_EQ(moves[0].y, 50);
  // Button up, or full screen: the window stays.
  headless::setMouseLeftButton(false);
  headless::moveMouse(10, 0);
  runFrame();
  engine.FULLSCREEN = 1.0f;
  headless::setMouseLeftButton(true);
  headless::moveMouse(10, 0);
  runFrame();
  // The log was not cleared since the first frame, so a count of 1 means that neither later frame
  // moved the window.
  EXPECT_EQ(headless::logOf(LogKind::kWindowMove).size(), 1u);
  EXPECT_EQ(engine.windowX, 110.0f);
}

}  // namespace
}  // namespace content_test
